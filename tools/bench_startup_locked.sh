#!/usr/bin/env bash
# Start-up time of the game with its record file free, then held locked by a copy that was
# stopped (SIGSTOP) while it held the lock: the time until the window is mapped and first drawn,
# each run started fresh on one Xvfb.
# Usage: bench_startup_locked.sh <bin folder> [runs]
set -euo pipefail
bin=$(realpath "$1")
runs="${2:-5}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
holder=
cleanup() {
  if [ -n "$holder" ]; then
    kill -CONT "$holder" 2>/dev/null || true
    pkill -P "$holder" 2>/dev/null || true
    kill "$holder" 2>/dev/null || true
  fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The copy runs from the scratch folder, so the record file beside it is never the player's.
cp "$bin/tavrel" "$scratch/tavrel"
printf '[easy]\nname=Ann\nscore=500\n[normal]\nname=Bo\nscore=700\n[hard]\nname=Cy\nscore=900\n' >"$scratch/score.ini"

measure() {  # name
  local ms drawn pid
  read -r ms drawn pid < <(cd "$scratch" && DISPLAY=$display "$bin/startup_probe" "$scratch/tavrel" 2>/dev/null)
  kill "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  echo "$1 mapped $ms ms, drawn $drawn ms"
}

for _ in $(seq "$runs"); do measure free; done
flock "$scratch/score.ini" sleep 1000 >/dev/null 2>&1 &
holder=$!
sleep 0.3
kill -STOP "$holder"
for _ in $(seq "$runs"); do measure locked; done
