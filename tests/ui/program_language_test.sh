#!/usr/bin/env bash
# Starts the program itself on a virtual screen with a window manager, under each locale and
# with --lang, opens the about window with Alt+A and reads its title: the language reaches
# the program's windows from its command line and its environment.
#
#   program_language_test.sh <tavrel>
set -euo pipefail
program="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# The title of the about window the program shows, started with the given environment and
# arguments; empty when none came.
about_title() {
  local log="$home/log"
  env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$home" XDG_RUNTIME_DIR="$home" "$@" >"$log" 2>&1 &
  local pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavrel$' | head -n1) || true
  if [ -n "$window" ]; then
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    # A busy machine may take a while: the key again every two seconds, for up to 20.
    for attempt in $(seq 100); do
      [ $((attempt % 10)) -eq 1 ] && xdotool key --window "$window" alt+a
      # xdotool's own name patterns do not take the Chinese title: the names are compared here.
      local name=""
      for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null || true)
        case "$name" in About|关于) break ;; *) name="" ;; esac
      done
      if [ -n "$name" ]; then
        echo "$name"
        break
      fi
      sleep 0.2
    done
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

failures=0
check() {
  local expected="$1"
  shift
  local seen
  seen=$(about_title "$@")
  if [ "$seen" = "$expected" ]; then
    echo "ok: $* -> $seen"
  else
    echo "FAILED: $* -> '$seen', expected '$expected'"
    failures=$((failures + 1))
  fi
}

run_all() {
  openbox >/dev/null 2>&1 &
  sleep 1
  check About LANG=en_US.UTF-8 "$program"
  check 关于 LANG=zh_CN.UTF-8 "$program"
  check 关于 "$program"
  check About LANG=zh_CN.UTF-8 "$program" --lang en
  check 关于 LANG=en_US.UTF-8 "$program" --lang=zh
  [ "$failures" -eq 0 ]
}

if [ "${1:-}" = "--inside" ]; then
  program="$2"
  run_all
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$program"
fi
