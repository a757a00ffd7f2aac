#!/usr/bin/env bash
# Makes the tile faces, the pause cover and the icons in assets/ from the Liberation Sans fonts.
# Run again after changing tools/assets/; the same fonts and Qt give the same bytes.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
fonts="${TAVREL_FONT_DIR:-/usr/share/fonts/truetype/liberation}"
regular="$fonts/LiberationSans-Regular.ttf"
bold="$fonts/LiberationSans-Bold.ttf"
for f in "$regular" "$bold"; do
  [ -r "$f" ] || { echo "missing font $f (Debian package fonts-liberation)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -S "$root/tools/assets" -B "$work" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work" -j 2 >/dev/null

mkdir -p "$root/assets"
QT_QPA_PLATFORM=offscreen "$work/make_assets" "$regular" "$bold" "$root/assets"
ls "$root/assets"
