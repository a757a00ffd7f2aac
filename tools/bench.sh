#!/usr/bin/env bash
# Runs every benchmark program in the given folder, repeated so that medians can be quoted.
set -euo pipefail
dir="$1"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for b in "$dir"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2
done
