#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop picks up: the program, a
# valid desktop entry, valid AppStream metadata and the icon in every size.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
# The program finds its desktop entry through the data folder's path compiled into it: that path
# must lead from where the install put the program to where it put the entry.
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
data_from_bin=$(sed -n 's/.*kInstalledDataFromBin\[\] = "\(.*\)";/\1/p' "$build/generated/install_layout.h")
test -x "$prefix/$bindir/tavrel"
case "$data_from_bin" in
  /*) datadir="$data_from_bin" ;;
  *) datadir="$prefix/$bindir/$data_from_bin" ;;
esac
test -f "$datadir/applications/org.example.Tavrel.desktop" ||
  { echo "no desktop entry at $datadir/applications, where the program looks"; exit 1; }
desktop-file-validate "$datadir/applications/org.example.Tavrel.desktop"
appstreamcli validate --no-net "$datadir/metainfo/org.example.Tavrel.metainfo.xml"
grep -qx 'Categories=Game;BoardGame;' "$datadir/applications/org.example.Tavrel.desktop"
for size in 32 48 64 128 256; do
  icon="$datadir/icons/hicolor/${size}x${size}/apps/org.example.Tavrel.png"
  test "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" || { echo "bad icon $icon"; exit 1; }
done
echo "install into $prefix validated"
