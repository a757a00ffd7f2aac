#!/usr/bin/env bash
# The real program on a virtual screen: a game is started and played a little with the keys,
# paused, and the program killed with SIGKILL. Started again, it shows the same window, paused:
# board, level, score and gauge. F9 takes the cover off the same board. A second copy started
# meanwhile does not take the game over. Then kills after bursts of mixed input (presses on
# tiles, F6, F7, F8, the cursor's keys, Escape, and the boxes they open answered): each time the
# board under the cover, once F9 takes it off, is the board that was left, selection marks and
# hint marks as they were.
#
#   [KILLS=n] [SEED=n] resume_after_kill_test.sh <tavrel> [screenshot folder]
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
fi
program="$2"
shots="${3:-}"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
# An unpacked copy keeps its saved game beside itself.
cp "$program" "$work/tavrel"
save="$work/saved-game.txt"

openbox >/dev/null 2>&1 &
sleep 1

pid=""
window=""
start() {
  env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$work" XDG_RUNTIME_DIR="$work" \
    LANG=en_US.UTF-8 "$work/tavrel" >>"$work/log" 2>&1 &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tavrel$' | head -n1)
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 1
}

# Waits until the saved game holds this many lines that match the pattern.
wait_for_save() {
  local pattern="$1" count="$2"
  for _ in $(seq 150); do
    if [ -f "$save" ] && [ "$(grep -c -- "$pattern" "$save" || true)" -ge "$count" ]; then return 0; fi
    sleep 0.2
  done
  echo "FAILED: the saved game never had $count lines of '$pattern'"
  cat "$save" 2>/dev/null | tail -5
  return 1
}

shot() { import -window "$window" "$work/$1.png"; }

differing_pixels() { compare -metric AE "$@" null: 2>&1 || true; }

# The first run: a new easy game, three pairs taken by the automatic removal, then the pause.
start
xdotool key --window "$window" F2
wait_for_save '^deal ' 1
# A save is written at rest: once it holds the command, its removal is over.
for n in 1 2 3; do
  xdotool key --window "$window" F6
  wait_for_save '^c eliminate$' "$n"
done
# A pair pressed with the mouse, for points: where the hint marks two tiles.
shot before-hint
xdotool key --window "$window" F7
wait_for_save '^c hint$' 1
sleep 0.5
shot hinted
cells=$(convert "$work/before-hint.png" "$work/hinted.png" -compose difference -composite -threshold 0 \
  -define connected-components:verbose=true -connected-components 8 null: |
  awk '$NF != "srgb(0,0,0)" && NR > 1 { print $4, $3 }' | sort -rn | head -n2 | cut -d' ' -f2)
for cell in $cells; do
  # The centroid of the mark: "x.x,y.y".
  x=${cell%,*}
  y=${cell#*,}
  xdotool mousemove --window "$window" "${x%.*}" "${y%.*}" click 1
  sleep 0.3
done
wait_for_save '^p ' 2
# A tick, so that the gauge stands below full (one inside a removal's pause or a box says so).
ticks=$(grep -c '^t\( @\|$\)' "$save" || true)
wait_for_save '^t\( @\|$\)' $((ticks + 1))
sleep 0.5
shot playing
xdotool key --window "$window" F9
wait_for_save '^c pause$' 1
sleep 0.5
shot paused
cp "$save" "$work/saved-before-kill.txt"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

# The second run comes back paused, as the first was left.
start
shot resumed
# A second copy meanwhile: it starts with the black window and leaves the saved game alone.
env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$work" XDG_RUNTIME_DIR="$work" \
  LANG=en_US.UTF-8 "$work/tavrel" >>"$work/log" 2>&1 &
second=$!
sleep 3
kill "$second"
wait "$second" 2>/dev/null || true
xdotool key --window "$window" F9
wait_for_save '^c pause$' 2
sleep 0.5
shot going-on

failures=0
same=$(differing_pixels "$work/paused.png" "$work/resumed.png")
if [ "$same" = "0" ]; then
  echo "ok: the window after the restart is the window before the kill, paused"
else
  echo "FAILED: $same pixels differ between the paused window and the resumed one"
  failures=$((failures + 1))
fi
# The cover stands exactly over the board: where the two resumed shots differ is the board.
board=$(convert "$work/resumed.png" "$work/going-on.png" -compose difference -composite -threshold 0 -trim \
  -format '%wx%h%O' info:)
same=$(differing_pixels -extract "$board" "$work/playing.png" "$work/going-on.png")
if [ "$same" = "0" ]; then
  echo "ok: the board under the cover ($board) is the board played before the kill"
else
  echo "FAILED: $same pixels of the board ($board) differ from the board before the kill"
  failures=$((failures + 1))
fi
if [ "$(grep -c '^resumed$' "$save")" = 1 ] && grep -q '^p ' "$save" && [ "$(head -c "$(stat -c %s "$work/saved-before-kill.txt")" "$save")" = "$(cat "$work/saved-before-kill.txt")" ]; then
  echo "ok: the game goes on from its saved record"
else
  echo "FAILED: the saved game does not go on, once resumed, from the one before the kill"
  failures=$((failures + 1))
fi

# Kills after bursts of mixed input, each once the game has come to rest with no box open.
kills="${KILLS:-6}"
RANDOM="${SEED:-31}"
# The tile block's top left corner in the window: its tiles' borders are as black as the cover.
IFS='x+' read -r _ _ block_x block_y <<<"$board"
# Whether a box of the program is open: a second window of it on the screen.
box_open() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ]; }
# Waits until no box is open (each one answered with its default button) and the saved game has
# not changed for a second.
settle() {
  local before="" now
  for _ in $(seq 60); do
    if box_open; then
      xdotool key Return
      sleep 0.5
      before=""
      continue
    fi
    now=$(cat "$save" 2>/dev/null || echo "no save")
    [ "$now" = "$before" ] && return 0
    before="$now"
    sleep 1
  done
  echo "FAILED: the game never came to rest"
  return 1
}
burst() {
  local n
  for n in 1 2 3 4 5 6; do
    case $((RANDOM % 10)) in
      0 | 1 | 2 | 3)
        xdotool mousemove --window "$window" $((block_x + 20 + 40 * (RANDOM % 12))) \
          $((block_y + 25 + 50 * (RANDOM % 7))) click 1 ;;
      4) xdotool key --window "$window" F6 ;;
      5) xdotool key --window "$window" F8 ;;
      6) xdotool key --window "$window" F7 ;;
      7) xdotool key --window "$window" Left Up ;;
      8) xdotool key --window "$window" space ;;
      9) xdotool key --window "$window" Escape ;;
    esac
    sleep 0.3
  done
}
board_only() { convert "$1" -crop +0+70 +repage "$2"; }
differed=0
for round in $(seq "$kills"); do
  burst
  settle
  # The game may have run out of time: a new one then.
  if [ ! -f "$save" ]; then
    xdotool key --window "$window" F2
    wait_for_save '^deal ' 1
    burst
    settle
  fi
  shot "left-$round"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  start
  xdotool key --window "$window" F9
  sleep 0.5
  shot "back-$round"
  board_only "$work/left-$round.png" "$work/left-board.png"
  board_only "$work/back-$round.png" "$work/back-board.png"
  same=$(differing_pixels "$work/left-board.png" "$work/back-board.png")
  if [ "$same" != "0" ]; then
    differed=$((differed + 1))
    echo "round $round: $same pixels of the board differ after the kill"
    tail -n 12 "$save"
  else
    rm "$work/left-$round.png" "$work/back-$round.png"
  fi
done
kill "$pid"
wait "$pid" 2>/dev/null || true
if [ "$differed" = 0 ]; then
  echo "ok: after $kills kills in the middle of mixed input, each board came back as it was left"
else
  echo "FAILED: $differed of $kills boards differed after a kill"
  failures=$((failures + 1))
fi
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/*.png "$shots"/; fi
[ "$failures" -eq 0 ] || { cat "$work/log"; exit 1; }
