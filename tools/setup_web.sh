#!/usr/bin/env bash
# Installs what building and testing the page needs, when missing: Emscripten and Chromium
# from Debian, and the npm packages of the page's build and of its browser tests, as their lock
# files pin them.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh emscripten chromium

# The page's build (its minifier) and the browser tests each have their npm packages. The lock
# files decide the versions; node_modules is made afresh only when it is out of date.
for folder in web tests/web; do
  if [ ! -f $folder/node_modules/.package-lock.json ] ||
     [ $folder/package-lock.json -nt $folder/node_modules/.package-lock.json ]; then
    (cd $folder && npm ci --no-audit --no-fund --loglevel=error)
  fi
done
