#!/usr/bin/env bash
# Starts the game; without a display it says how to get one instead of failing obscurely.
set -euo pipefail
exe="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Start the game under a virtual one: xvfb-run -s '-screen 0 1280x1024x24' make run" >&2
  exit 1
fi
exec "$exe"
