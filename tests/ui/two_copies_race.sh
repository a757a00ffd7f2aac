#!/usr/bin/env bash
# Two real copies of the game, installed for one player, end their games at the same moment and
# store their scores in the one record file: each resumes a saved game one tick from its end
# (last_tick_game), goes on at the same moment, closes the time-up box and gives its name when
# asked. After each round the record file must hold the better of the two scores, and the game
# kept with it must be the game of that record. Prints the count of rounds that kept the lower
# score, that left the record beside the other copy's game, and in which a copy ended on its own.
#
# What a round that went wrong in any of these ways leaves is kept in the work folder: each copy's
# output in log1 and log2 under a line naming the round, a copy's core dump as
# cores/round<N>-copy<C>.core (each copy runs in a folder of its own, run1 or run2, where a "core"
# core_pattern puts it) and the round's saved games and record files under kept/round<N> (a copy
# whose time ran out has removed its saved game). A copy that ends with another status than the one
# of the stop sent to it at the end of a round is reported as well.
#
#   two_copies_race.sh <tavrel> <last_tick_game> <rounds> [work folder to keep]
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" --inside "$@"
fi
program=$(realpath "$2")
maker=$(realpath "$3")
rounds="$4"
work="${5:-$(mktemp -d)}"
mkdir -p "$work"
chmod 700 "$work"
ulimit -c unlimited
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

# An installed copy: the records among the player's data, each copy's saved game in its own state
# folder (a saved game is claimed by one copy).
mkdir -p "$work/inst/bin" "$work/inst/share/applications" "$work/data" "$work/run1" "$work/run2" "$work/cores"
cp "$program" "$work/inst/bin/tavrel"
touch "$work/inst/share/applications/org.example.Tavrel.desktop"
openbox >/dev/null 2>&1 &
sleep 1

# The newest top-level window of a process other than its main window: the box it shows, if any.
box_of() {
  local pid="$1" main="$2" id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    [ $((id)) -eq "$main" ] && continue
    xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" && echo $((id))
  done | tail -n1 || true
}

# The main window of a process, once it shows.
main_of() {
  local pid="$1" id
  for _ in $(seq 150); do
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
      xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" &&
        xprop -id "$id" WM_NAME 2>/dev/null | grep -q '"Tavrel"' && { echo $((id)); return 0; }
    done
    sleep 0.2
  done
  return 1
}

lower=0 beside=0 ended=0 failed=0
for round in $(seq "$rounds"); do
  rm -rf "$work/data/tavrel" "$work/state1" "$work/state2"
  # Which copy has the better score changes from round to round.
  if [ $((round % 2)) -eq 0 ]; then pairs=(3 5); else pairs=(5 3); fi
  pids=() windows=()
  for copy in 1 2; do
    mkdir -p "$work/state$copy/tavrel"
    echo "=== round $round ===" >>"$work/log$copy"
    "$maker" "$work/state$copy/tavrel/saved-game.txt" "${pairs[$((copy - 1))]}" $((round * 100 + copy))
    env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$work" LANG=en_US.UTF-8 \
      XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state$copy" XDG_RUNTIME_DIR="$work" \
      XDG_CONFIG_HOME="$work/config" bash -c 'cd "$1" && exec "$2"' - "$work/run$copy" "$work/inst/bin/tavrel" \
      >>"$work/log$copy" 2>&1 &
    pids+=($!)
  done
  for copy in 0 1; do
    windows+=("$(main_of "${pids[$copy]}")")
  done
  sleep 0.5
  # Both go on at once: their next tick, three seconds on, ends both games.
  for copy in 0 1; do xdotool windowactivate --sync "${windows[$copy]}" key F9 2>/dev/null || true; done
  sleep 3.6
  # Each copy's boxes in turn, as they come: Enter on the time-up box, a name in the name box,
  # Enter on whatever else it says. The copies answer alternately, in a random order at each
  # step, so that their writes meet either way round. The names go straight to their boxes (no
  # box need have the focus), and both boxes of a step take their Enter at once: a store then
  # often waits for the other copy's lock.
  for step in 1 2 3 4; do
    named=()
    for copy in $(shuf -e 0 1); do
      box=$(box_of "${pids[$copy]}" "${windows[$copy]}")
      [ -n "$box" ] || continue
      name=$(xdotool getwindowname "$box" 2>/dev/null || true)
      if [ "$name" = "New Record" ]; then
        xdotool type --window "$box" "copy$((copy + 1))" 2>/dev/null || true
        named+=("$box")
      elif [ "$name" != "Best Scores" ]; then
        xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
      fi
    done
    senders=()
    for box in "${named[@]}"; do
      xdotool key --window "$box" Return 2>/dev/null &
      senders+=($!)
    done
    for sender in "${senders[@]}"; do wait "$sender" || true; done
    sleep 0.4
  done
  bad=0
  for copy in 0 1; do
    if ! kill -0 "${pids[$copy]}" 2>/dev/null; then
      wait "${pids[$copy]}" && status=0 || status=$?
      echo "round $round: copy $((copy + 1)) ended on its own, status $status"
      ended=$((ended + 1)) bad=1
    else
      kill "${pids[$copy]}" 2>/dev/null || true
      wait "${pids[$copy]}" && status=0 || status=$?
      # 143: the SIGTERM sent here.
      if [ "$status" -ne 143 ]; then
        echo "round $round: copy $((copy + 1)) ended with status $status when stopped"
        ended=$((ended + 1)) bad=1
      fi
    fi
    for core in "$work/run$((copy + 1))"/core*; do
      [ -e "$core" ] || continue
      mv "$core" "$work/cores/round$round-copy$((copy + 1)).core"
      echo "round $round: copy $((copy + 1)) left a core dump, cores/round$round-copy$((copy + 1)).core"
      bad=1
    done
  done
  record="$work/data/tavrel/score.ini"
  game="$work/data/tavrel/score-easy.game"
  score=$(sed -n 's/^score=//p' "$record" 2>/dev/null | head -n1)
  name=$(sed -n 's/^name=//p' "$record" 2>/dev/null | head -n1)
  if [ -z "$score" ]; then
    echo "round $round: no record stored"
    failed=$((failed + 1)) bad=1
  else
    [ "$score" -eq 250 ] || { lower=$((lower + 1)) bad=1; echo "round $round: $score kept ($name)"; }
    if ! grep -q -x "name${name:+ $name}" "$game" 2>/dev/null; then
      beside=$((beside + 1)) bad=1
      echo "round $round: the record of $name beside the game of $(grep '^name ' "$game" 2>/dev/null | tr '\n' ' ')"
    fi
  fi
  if [ "$bad" -eq 1 ]; then
    mkdir -p "$work/kept/round$round"
    cp -r "$work/state1" "$work/state2" "$work/data" "$work/kept/round$round/" 2>/dev/null || true
  fi
done
echo "rounds $rounds: lower kept $lower, beside another game $beside, a copy ended on its own $ended, nothing stored $failed"
