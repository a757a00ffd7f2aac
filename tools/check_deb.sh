#!/usr/bin/env bash
# Checks the Debian package in the given build folder as a player's new machine sees it: lintian
# finds no error and the files lie where Debian and the desktops look; then, in a freshly made
# Debian system of this machine's release (a chroot under the build folder, run as root), apt
# installs it with what it depends on, the game starts from its desktop entry on a virtual
# screen and keeps its records among the player's data, and apt removes it, leaving none of its
# files and, once the packages it pulled in are gone too, the system as it was.
#
# Options after the build folder go to apt install: --no-install-recommends shows that what the
# package depends on is enough without what those packages recommend.
#
# The base system is made once with debootstrap and kept as a tarball beside the packages apt
# downloads (build/clean/), so a second run unpacks it afresh and downloads nothing new.
set -euo pipefail
cd "$(dirname "$0")/.."
section() { echo "== $1 (at ${SECONDS}s)"; }
build="$1"
shift
install_options="$*"
debs=("$build"/tavrel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one tavrel_*.deb in $build"; exit 1; }
deb=$(realpath "${debs[0]}")
debname=$(basename "$deb")
[ "$(id -u)" -eq 0 ] || { echo "making a Debian system and installing into it needs root"; exit 1; }
./tools/setup.sh lintian debootstrap appstream desktop-file-utils imagemagick

section "lintian"
lintian --fail-on error --display-info --tag-display-limit 0 "$deb"
echo "lintian: no errors"

section "where the files lie"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$build/deb-files.txt"
for f in /usr/games/tavrel /usr/share/applications/org.example.Tavrel.desktop \
         /usr/share/metainfo/org.example.Tavrel.metainfo.xml /usr/share/man/man6/tavrel.6.gz \
         /usr/share/doc/tavrel/copyright /usr/share/doc/tavrel/changelog.gz \
         /usr/share/icons/hicolor/256x256/apps/org.example.Tavrel.png; do
  grep -qx "$f" "$build/deb-files.txt" || { echo "missing $f"; exit 1; }
done
dpkg-deb -f "$deb" Package Version Architecture Section Depends

section "the desktop entry and the AppStream file"
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
# No network but the package mirrors: the homepage and screenshot addresses are not fetched.
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.example.Tavrel.metainfo.xml"
desktop-file-validate "$unpacked/usr/share/applications/org.example.Tavrel.desktop"
rm -rf "$unpacked"

# The new machine: the release this package was built on, from the mirrors this machine uses.
. /etc/os-release
suite="$VERSION_CODENAME"
sources=$(apt-cache policy | awk -v s="$suite" \
  '$3 ~ "^"s"(-updates|-security)?/main$" && !seen[$2" "$3]++ {sub("/main$", "", $3); print "deb " $2 " " $3 " main"}')
mirror=$(awk -v s="$suite" '$3 == s {print $2; exit}' <<<"$sources")
[ -n "$mirror" ] || { echo "this machine's apt has no source for $suite"; exit 1; }

clean=$(realpath -m "$build/clean")
root="$clean/root"
archives="$clean/archives"
mkdir -p "$clean" "$archives/partial"
# Stopped halfway, the check still unmounts what it mounted (the EXIT trap set below).
trap 'exit 1' INT TERM HUP

mounts_under() { awk -v r="$1" '$2 == r || index($2, r "/") == 1 {print $2}' /proc/self/mounts | sort -r; }
# Removing a folder a system was mounted into would reach through the mounts: refuse to.
remove_root() {
  [ -z "$(mounts_under "$1")" ] || { echo "still mounted under $1"; mounts_under "$1"; exit 1; }
  rm -rf --one-file-system "$1"
}
# The processes left running inside the system (its virtual screen, say): ours, ended by id.
end_processes_in() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$1" ] && kill "${p#/proc/}" 2>/dev/null || true
  done
}
unmount_all() {
  end_processes_in "$root"
  local m
  for m in $(mounts_under "$root"); do umount "$m" 2>/dev/null || umount -l "$m"; done
}
# dpkg's syncing after every file makes nothing safer in a system thrown away after the check.
fast_dpkg() { echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"; }
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# The system's kernel file systems, and apt's downloads kept across runs.
mount_root() {
  trap unmount_all EXIT
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount --bind "$archives" "$root/var/cache/apt/archives"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# The base system, made once: debootstrap's smallest system, up to date, as an installer leaves
# it for its players (their locales, an account), packed into a tarball named after this recipe.
make_base() {
  root="$clean/base.new"
  remove_root "$root"
  debootstrap --variant=minbase --include=locales "$suite" "$root" "$mirror"
  fast_dpkg
  printf '%s\n' "$sources" >"$root/etc/apt/sources.list"
  mount_root
  in_root apt-get update
  in_root apt-get full-upgrade -y
  printf '%s\n' "en_US.UTF-8 UTF-8" "zh_CN.UTF-8 UTF-8" >"$root/etc/locale.gen"
  in_root locale-gen
  in_root useradd --create-home --shell /bin/bash player
  unmount_all
  trap - EXIT
  # Without the downloads that debootstrap left under the folder apt's cache was mounted on.
  in_root apt-get clean
  rm -f "$clean/$suite"-base-*.tar
  tar -C "$root" -cf "$base.new" . && mv "$base.new" "$base"
  remove_root "$root"
}
base="$clean/$suite-base-$(declare -f make_base | sha256sum | cut -c1-12).tar"
if [ ! -f "$base" ]; then
  section "making the base system ($suite, minbase) from $mirror, logged in $clean/base.log"
  make_base >"$clean/base.log" 2>&1
fi
root="$clean/root"

section "a fresh $suite system in $root"
remove_root "$root"
mkdir -p "$root"
tar -C "$root" -xf "$base"
fast_dpkg
mount_root
# Brought up to date, as a player's machine is: the install below then pulls in only what it needs.
in_root apt-get update -qq
in_root apt-get full-upgrade -y -qq >"$clean/upgrade.log" 2>&1 || { cat "$clean/upgrade.log"; exit 1; }
in_root dpkg-query -W -f '${Package}\n' | sort >"$clean/packages-before.txt"
echo "$(wc -l <"$clean/packages-before.txt") packages before"

section "apt install ${install_options:+$install_options }./$debname"
cp "$deb" "$root/tmp/$debname"
chmod 644 "$root/tmp/$debname"
in_root sh -c "cd /tmp && apt install -y $install_options ./$debname" >"$clean/install.log" 2>&1 ||
  { cat "$clean/install.log"; exit 1; }
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$clean/install.log"
in_root dpkg-query -W -f '${Status}\n' tavrel | grep -qx 'install ok installed' || { echo "not installed"; exit 1; }
while read -r f; do
  [ -z "$f" ] || [ "${f%/}" != "$f" ] && continue
  [ -e "$root$f" ] || { echo "not installed: $f"; exit 1; }
done <"$build/deb-files.txt"

section "started from its desktop entry"
# What the check needs beside the game, installed after it so that the game's own install
# stood alone: a virtual screen, a window manager, a launcher for desktop entries, keys.
in_root apt-get install -y -qq --no-install-recommends xvfb xauth xdotool openbox libglib2.0-bin \
  >"$clean/tools.log" 2>&1 || { cat "$clean/tools.log"; exit 1; }
# The player's sessions, one in English and one in Chinese, each with a window manager and the
# game started the way a desktop starts it, from its entry. The English one opens the best
# scores and resets them, which writes the record file; the Chinese one opens the game menu,
# whose texts need the Chinese font. A screen's picture is the virtual screen's own frame
# buffer, copied.
cat >"$root/tmp/session.sh" <<'EOF'
set -e
openbox >/dev/null 2>&1 & sleep 1
gio launch /usr/share/applications/org.example.Tavrel.desktop
for i in $(seq 100); do main=$(xdotool search --name "^Tavrel$" 2>/dev/null | head -1) && [ -n "$main" ] && break; sleep 0.2; done
[ -n "$main" ] || { echo "the game did not open its window"; exit 1; }
pid=$(xdotool getwindowpid "$main")
echo "window of $(readlink /proc/$pid/exe)"
sleep 1
xdotool key F2; sleep 0.5
xdotool key alt+g; sleep 0.5
if [ "$1" = records ]; then
  xdotool key b
  for i in $(seq 50); do w=$(xdotool search --name "^Best Scores$" 2>/dev/null | head -1) && [ -n "$w" ] && break; sleep 0.2; done
  [ -n "$w" ] || { echo "the best scores did not open"; exit 1; }
  sleep 0.5
  xdotool mousemove --window "$w" 68 108 click 1; sleep 0.5
fi
cp /tmp/screen/Xvfb_screen0 /tmp/shot.xwd
kill "$pid"
EOF
mkdir -p "$root/tmp/screen"
chmod 777 "$root/tmp/screen"
uid=$(in_root id -u player)
in_root install -d -m 700 -o player -g player "/run/user/$uid"
session() {  # locale, what to do, picture
  rm -f "$root/tmp/shot.xwd"
  # Its own network namespace keeps its virtual screen apart from any other on this machine.
  unshare --net chroot --userspec=player:player "$root" /usr/bin/env -i \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME=/home/player USER=player \
    XDG_RUNTIME_DIR="/run/user/$uid" LANG="$1" \
    xvfb-run -a -s '-screen 0 1280x1024x24 -fbdir /tmp/screen' sh /tmp/session.sh "$2" ||
    { echo "the session on the virtual screen failed"; exit 1; }
  convert "xwd:$root/tmp/shot.xwd" "$3"
  echo "screenshot: $3"
}
session en_US.UTF-8 records "$build/deb-check.png"
session zh_CN.UTF-8 menu "$build/deb-check-zh.png"
records="$root/home/player/.local/share/tavrel/score.ini"
[ -f "$records" ] || { echo "no record file in the player's data folder"; ls -laR "$root/home/player"; exit 1; }
echo "records written to ${records#"$root"}:"
cat "$records"
# The game under way when the English session ended was saved among the player's state, and
# the Chinese session's start brought it back under the pause cover.
saved="$root/home/player/.local/state/tavrel/saved-game.txt"
[ -f "$saved" ] || { echo "no saved game in the player's state folder"; ls -laR "$root/home/player"; exit 1; }
echo "game saved in ${saved#"$root"}"
# An installed copy never writes beside its program.
for f in score.ini saved-game.txt; do
  [ ! -e "$root/usr/games/$f" ] || { echo "$f written to /usr/games"; exit 1; }
done

section "apt remove --purge tavrel"
in_root apt remove --purge -y tavrel >"$clean/remove.log" 2>&1 || { cat "$clean/remove.log"; exit 1; }
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$clean/remove.log"
status=$(in_root dpkg-query -W -f '${Status}' tavrel 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || { echo "still known to dpkg: $status"; exit 1; }
left=0
while read -r f; do
  [ -z "$f" ] || [ "${f%/}" != "$f" ] && continue
  if [ -e "$root$f" ]; then echo "left behind: $f"; left=1; fi
done <"$build/deb-files.txt"
for d in /usr/share/doc/tavrel /var/lib/dpkg/info/tavrel.list; do
  if [ -e "$root$d" ]; then echo "left behind: $d"; left=1; fi
done
[ $left -eq 0 ] || exit 1
echo "none of its files left"
# The packages it pulled in were marked as pulled in: with the check's own tools removed too,
# autoremove takes them all and the system has exactly the packages it started with. Autoremove
# keeps by default what the base system merely recommends or suggests (the check's tools bring
# some such in); here it takes those too, so that any package left over is a fault.
{ in_root apt-get remove --purge -y xvfb xauth xdotool openbox libglib2.0-bin &&
  in_root apt-get autoremove --purge -y -o APT::AutoRemove::RecommendsImportant=false \
    -o APT::AutoRemove::SuggestsImportant=false; } >"$clean/autoremove.log" 2>&1 || { cat "$clean/autoremove.log"; exit 1; }
in_root dpkg-query -W -f '${Package}\n' | sort >"$clean/packages-after.txt"
diff -u "$clean/packages-before.txt" "$clean/packages-after.txt" || { echo "the system did not return to its packages"; exit 1; }
echo "back to the $(wc -l <"$clean/packages-after.txt") packages it started with"

unmount_all
trap - EXIT
echo "package checked on a fresh $suite system in ${SECONDS}s: $debname"
