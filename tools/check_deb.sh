#!/usr/bin/env bash
# Checks the Debian package in the given build folder as a player's machine sees it (run as root,
# it installs and removes the package on this machine): lintian finds no error; the files lie
# where Debian and the desktops look; apt installs it with what it depends on; the game starts
# from its desktop entry on a virtual screen and keeps its records among the player's data; and
# apt removes it, leaving none of its files.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"
debs=("$build"/tavrel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one tavrel_*.deb in $build"; exit 1; }
deb=$(realpath "${debs[0]}")
[ "$(id -u)" -eq 0 ] || { echo "installing the package needs root"; exit 1; }
./tools/setup.sh lintian xvfb xauth xdotool openbox imagemagick libglib2.0-bin

echo "== lintian"
lintian --fail-on error --display-info --tag-display-limit 0 "$deb"

echo "== where the files lie"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$build/deb-files.txt"
for f in /usr/games/tavrel /usr/share/applications/org.example.Tavrel.desktop \
         /usr/share/metainfo/org.example.Tavrel.metainfo.xml /usr/share/man/man6/tavrel.6.gz \
         /usr/share/doc/tavrel/copyright /usr/share/doc/tavrel/changelog.gz \
         /usr/share/icons/hicolor/256x256/apps/org.example.Tavrel.png; do
  grep -qx "$f" "$build/deb-files.txt" || { echo "missing $f"; exit 1; }
done
dpkg-deb -f "$deb" Package Version Architecture Section Depends

echo "== apt install"
if dpkg -s tavrel >/dev/null 2>&1; then echo "tavrel is installed already: not touching it"; exit 1; fi
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
trap 'apt-get remove --purge -y -qq tavrel >/dev/null 2>&1 || true' EXIT
appstreamcli validate --no-net /usr/share/metainfo/org.example.Tavrel.metainfo.xml
desktop-file-validate /usr/share/applications/org.example.Tavrel.desktop

echo "== started from its desktop entry"
player=$(mktemp -d)
shot="$build/deb-check.png"
# A player's session: a home of its own, English, a window manager; the game is started the
# way a desktop starts it, from its entry. It opens the best scores and resets them, which
# writes the record file.
env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME="$player" \
  LANG=en_US.UTF-8 xvfb-run -a -s '-screen 0 1280x1024x24' sh -ec '
    openbox & sleep 1
    gio launch /usr/share/applications/org.example.Tavrel.desktop
    for i in $(seq 100); do main=$(xdotool search --name "^Tavrel$" 2>/dev/null | head -1) && [ -n "$main" ] && break; sleep 0.2; done
    [ -n "$main" ] || { echo "the game did not open its window"; exit 1; }
    sleep 1
    xdotool key F2; sleep 0.5
    xdotool key alt+g; sleep 0.5; xdotool key b
    for i in $(seq 50); do w=$(xdotool search --name "^Best Scores$" 2>/dev/null | head -1) && [ -n "$w" ] && break; sleep 0.2; done
    sleep 0.5
    xdotool mousemove --window "$w" 68 108 click 1; sleep 0.5
    import -window root "'"$shot"'"
    kill "$(xdotool getwindowpid "$main")"' || { echo "the session on the virtual screen failed"; exit 1; }
records="$player/.local/share/tavrel/score.ini"
if [ -f "$records" ]; then
  echo "records written to $records:"
  cat "$records"
else
  echo "no record file in the player's data folder"; ls -laR "$player"; exit 1
fi
# An installed copy never writes beside its program.
[ ! -e /usr/games/score.ini ] || { echo "records written to /usr/games"; exit 1; }
echo "screenshot: $shot"
rm -rf "$player"

echo "== apt remove"
apt-get remove --purge -y -qq tavrel >/dev/null
trap - EXIT
if dpkg -s tavrel >/dev/null 2>&1; then echo "still installed"; exit 1; fi
left=0
while read -r f; do
  [ -z "$f" ] || [ "${f%/}" != "$f" ] && continue
  if [ -e "$f" ]; then echo "left behind: $f"; left=1; fi
done <"$build/deb-files.txt"
[ $left -eq 0 ] || exit 1
echo "package checked: $(basename "$deb")"
