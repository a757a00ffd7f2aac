#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop picks up: the program, a
# valid desktop entry, valid AppStream metadata and the icon in every size.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/tavrel"
desktop-file-validate "$prefix/share/applications/org.example.Tavrel.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Tavrel.metainfo.xml"
grep -qx 'Categories=Game;BoardGame;' "$prefix/share/applications/org.example.Tavrel.desktop"
for size in 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/org.example.Tavrel.png"
  test "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" || { echo "bad icon $icon"; exit 1; }
done
echo "install into $prefix validated"
