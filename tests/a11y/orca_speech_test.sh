#!/usr/bin/env bash
# The desktop program under a real screen reader: Orca on its own virtual screen, session bus
# and accessibility bus, started after the game so that the game must take it up while it
# runs. A keyboard game (tests/a11y/keyboard_game.py) plays level 1 to its end, opens the
# ranking window, and in a second start with a clock five times as fast removes a pair, waits
# for the end of the time and gives the record's name; after each key it waits until Orca has said what the key should make it say.
# The texts Orca spoke are kept in OUT/speech.log, one per line.
# Orca speaks through a speech server of the test's own, which writes its sound nowhere: a
# machine without a sound device has no sound to wait for. Nothing the test starts outlives it.
#
#   orca_speech_test.sh <tavrel> <out-dir>
#
# Exits 77 (skipped) where Orca or what it needs is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
out=$(realpath -m "$2")

skip() {
  echo "SKIPPED: $*"
  exit 77
}

if [ "${3:-}" != "--inside" ]; then
  for tool in orca speech-dispatcher spd-say dbus-run-session xvfb-run xdotool openbox script; do
    command -v "$tool" >/dev/null || skip "no $tool here (make test-a11y installs it)"
  done
  [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] \
    || skip "no espeak-ng voice for speech-dispatcher (package speech-dispatcher-espeak-ng)"
  [ -x /usr/libexec/at-spi-bus-launcher ] || skip "no at-spi-bus-launcher (package at-spi2-core)"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no pyatspi for /usr/bin/python3 (package python3-pyatspi)"
  faketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
  [ -n "$faketime" ] || skip "no libfaketime (package libfaketime)"
  rm -rf "$out"
  mkdir -p "$out"
  # A home of its own for all that the run starts, the session bus's services too: the
  # settings they write stay in it.
  export HOME="$out/home" XDG_RUNTIME_DIR="$out/home/run" XDG_CONFIG_HOME="$out/home/config"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  # Every process of this run carries its own mark, by which the end finds any left running.
  mark="TAVREL_A11Y_RUN=$$-$RANDOM"
  status=0
  # Other virtual screens may be starting on this machine: a display number of its own.
  env "$mark" FAKETIME_LIB="$faketime" xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x1024x24" \
    dbus-run-session -- "$0" "$program" "$out" --inside || status=$?
  left_running() { grep -lsxzF "$mark" /proc/[0-9]*/environ | cut -d/ -f3; }
  for _ in $(seq 50); do [ -z "$(left_running)" ] && break; sleep 0.1; done
  if [ -n "$(left_running)" ]; then
    echo "LEFT RUNNING by the test:"
    ps -o pid,args -p "$(left_running | paste -sd,)"
    kill $(left_running) 2>/dev/null || true
    exit 1
  fi
  exit "$status"
fi

# ---- inside: a virtual screen and a session bus of their own ----
home="$HOME"
mkdir -p "$out/bin"
# A copy of its own, which keeps its records and saved game beside it, away from the build's.
cp "$program" "$out/bin/tavrel"
program="$out/bin/tavrel"
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  # A few seconds to end as asked; one still running then (a stuck speech server does not
  # answer the signal) is ended all the same.
  for _ in $(seq 50); do
    local running=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running=1; done
    [ "$running" -eq 0 ] && break
    sleep 0.1
  done
  kill -9 "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A window manager, which activates the windows the keys go to. Now and then it cannot open
# the display it has just been given: it gets three tries.
for attempt in 1 2 3; do
  openbox >>"$out/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break 2; sleep 0.1; done
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "no window manager: $(cat "$out/openbox.log")"; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/bus.log" 2>&1 &
pids+=($!)

# A speech server of its own, which Orca finds at its usual place in XDG_RUNTIME_DIR. Its sound
# goes to libao's null driver: with no sound device the usual outputs never finish a text, and
# the server stops answering. No other server may be spawned: it would outlive the test.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
DisableAutoSpawn
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
echo "default_driver=null" >"$HOME/.libao"
mkdir -p "$out/speechd"
speech-dispatcher --run-single --timeout 0 --log-dir "$out/speechd" >"$out/speechd/output.log" 2>&1 &
pids+=($!)
# It must speak before Orca starts: a stuck server makes Orca stop answering keys.
speech_socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
if ! timeout 10 sh -c 'until [ -S "$1" ]; do sleep 0.1; done' sh "$speech_socket" \
  || ! timeout 10 spd-say --wait "Speech check"; then
  echo "speech-dispatcher did not speak a text within 10 s; its logs, in $out/speechd, end:"
  tail -n 5 "$out/speechd/"*.log
  exit 1
fi

# Starts the game in English (the reader's words are English too) with the given environment.
# Each start shows the black window: the game the last start left saved would come back paused.
start_game() {
  rm -f "$out/bin/saved-game.txt"
  env "$@" "$program" --lang en >>"$out/tavrel.log" 2>&1 &
  game=$!
  pids+=($game)
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavrel$' | head -n1)
  xdotool windowactivate --sync "$window"
}
stop_game() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}
play() { /usr/bin/python3 "$here/keyboard_game.py" "$out/orca.log" "$1"; }

# The first game: the clock of the deals stands still, so that the deals are the same at every
# run and this one has a dead end in level 1; the countdown's clock runs as it should.
start_game LD_PRELOAD="$FAKETIME_LIB" FAKETIME="2026-01-01 00:00:54" FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC

# Orca only now: Python line-buffers its log only on a terminal, so it writes to one, which
# script copies to the log at once.
script -qfec "orca --user-prefs $home/orca --debug-file=/dev/stdout" "$out/orca.log" >/dev/null 2>&1 &
pids+=($!)
status=0
play level && play ranking || status=$?
stop_game

if [ "$status" -eq 0 ]; then
  start_game LD_PRELOAD="$FAKETIME_LIB" FAKETIME="+0 x5"
  play timeout || status=$?
  stop_game
fi

play transcript >"$out/speech.log"
echo "Orca said $(wc -l <"$out/speech.log") texts; they are in $out/speech.log"
exit "$status"
