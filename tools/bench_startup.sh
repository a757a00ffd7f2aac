#!/usr/bin/env bash
# Start-up time, resident memory and idle processor time of the game beside the floor (a
# minimal Qt Widgets window), and of the game resuming a saved hard game of nine levels and one
# of a single pair, alternating, each started fresh under its own Xvfb.
# Usage: bench_startup.sh <bin folder> [runs]
set -euo pipefail
bin=$(realpath "$1")
runs="${2:-5}"
idle_seconds="${IDLE_SECONDS:-10}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
results=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -rf "$results" "$scratch"' EXIT

ticks_of() {  # utime + stime of a process, in clock ticks
  awk '{print $14 + $15}' "/proc/$1/stat"
}

measure() {  # name program
  local name=$1 program=$2 display=:$((90 + RANDOM % 100))
  # The copy that resumes finds the saved game beside itself, as it was before each start.
  if [ "$name" = saved ]; then cp "$scratch/nine-levels.txt" "$scratch/saved/saved-game.txt"; fi
  if [ "$name" = short ]; then cp "$scratch/one-pair.txt" "$scratch/short/saved-game.txt"; fi
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # The copy runs from a scratch folder, so a record file beside it is never the player's.
  local ms drawn pid
  read -r ms drawn pid < <(cd "$scratch" && DISPLAY=$display "$bin/startup_probe" "$program")
  sleep 1
  local rss_kb
  rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  local before after
  before=$(ticks_of "$pid")
  sleep "$idle_seconds"
  after=$(ticks_of "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  echo "$name $ms $rss_kb $((after - before)) $drawn" >> "$results"
}

# Two copies of the program: one with nothing saved beside it, one with the saved game.
# A third resumes a game of one pair: what showing a game at start costs, whatever its length.
mkdir -p "$scratch/plain" "$scratch/saved" "$scratch/short"
for copy in plain saved short; do cp "$bin/tavrel" "$scratch/$copy/tavrel"; done
"$bin/nine_level_record" "$scratch/nine-levels.txt"
"$bin/nine_level_record" "$scratch/one-pair.txt" 1

for i in $(seq "$runs"); do
  measure game "$scratch/plain/tavrel"
  measure saved "$scratch/saved/tavrel"
  measure short "$scratch/short/tavrel"
  measure floor "$bin/startup_floor"
done

tick_ms=$((1000 / $(getconf CLK_TCK)))
awk -v tick_ms="$tick_ms" -v idle="$idle_seconds" '
  function median(list, n,   sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i];
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (sorted[j] < sorted[i]) { t = sorted[i]; sorted[i] = sorted[j]; sorted[j] = t }
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
  }
  { n[$1]++; ms[$1, n[$1]] = $2; rss[$1, n[$1]] = $3; cpu[$1, n[$1]] = $4; drawn[$1, n[$1]] = $5 }
  END {
    for (who in n) {
      for (i = 1; i <= n[who]; i++) { a[i] = ms[who, i]; b[i] = rss[who, i]; c[i] = cpu[who, i] * tick_ms; d[i] = drawn[who, i] }
      m[who] = median(a, n[who]); r[who] = median(b, n[who]); p[who] = median(c, n[who]); f[who] = median(d, n[who])
    }
    printf "%-6s %8s %14s %12s %22s\n", "", "start ms", "first frame ms", "resident KiB", "cpu ms over " idle " s idle"
    printf "%-6s %8.1f %14.1f %12d %22d\n", "game", m["game"], f["game"], r["game"], p["game"]
    printf "%-6s %8.1f %14.1f %12d %22d\n", "saved", m["saved"], f["saved"], r["saved"], p["saved"]
    printf "%-6s %8.1f %14.1f %12d %22d\n", "short", m["short"], f["short"], r["short"], p["short"]
    printf "%-6s %8.1f %14.1f %12d %22d\n", "floor", m["floor"], f["floor"], r["floor"], p["floor"]
    printf "%-6s %8.2f %14.2f %12.2f\n", "ratio", m["game"] / m["floor"], f["game"] / f["floor"], r["game"] / r["floor"]
    printf "saved game of nine levels against none: %+.1f ms start-up (budget +5), %+.1f ms to the first frame\n", m["saved"] - m["game"], f["saved"] - f["game"]
    printf "saved game of nine levels against one of one pair: %+.1f ms start-up, %+.1f ms to the first frame\n", m["saved"] - m["short"], f["saved"] - f["short"]
    printf "(medians of %d runs each, alternating)\n", n["game"]
  }' "$results"
