#!/usr/bin/env bash
# Installs what building and testing the page needs, when missing: Emscripten and Chromium
# from Debian, and the browser tests' npm packages as their lock file pins them.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh emscripten chromium

# The lock file decides the versions; node_modules is made afresh only when it is out of date.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
