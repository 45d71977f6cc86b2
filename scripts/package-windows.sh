#!/usr/bin/env bash
# Builds the Windows programs (preset windows) and the Linux build that packs
# the example game folder (preset default), and makes
# dist/kirimine-windows-x86_64.zip: one folder holding whichever of
# kirimine-cli.exe, kirimine.exe and kirimine-demo-game.exe the Windows build
# has, the example game folder with its programs packed, and
# README-Windows.txt.
# KIRIMINE_LINUX_BUILD names another Linux build folder to take the example
# from; KIRIMINE_SKIP_BUILD=1 packs what is built already.
set -euo pipefail
cd "$(dirname "$0")/.."

name=kirimine-windows-x86_64
windows_build=build/windows
linux_build="${KIRIMINE_LINUX_BUILD:-build/default}"
programs=(kirimine-cli kirimine kirimine-demo-game)

if [ -z "${KIRIMINE_SKIP_BUILD:-}" ]; then
  # The example is packed afresh: a run of the menu on the built folder
  # (scripts/run-example.sh) changes its files.
  rm -f "$linux_build/examples/game.stamp"
  if [ "$linux_build" = build/default ]; then
    scripts/build.sh default
  else
    cmake --build "$linux_build" --target example_game
  fi
  cmake --preset windows >/dev/null
  # Only the programs the Windows build defines.
  known="$(cmake --build --preset windows --target help)"
  targets=()
  for p in "${programs[@]}"; do
    grep -q "^$p:" <<<"$known" && targets+=("$p")
  done
  cmake --build --preset windows --target "${targets[@]}"
fi

example="$linux_build/examples/game"
if [ ! -d "$example" ]; then
  echo "package-windows: no example folder in $example" >&2
  exit 1
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/examples"
found=0
for p in "${programs[@]}"; do
  if [ -f "$windows_build/$p.exe" ]; then
    cp "$windows_build/$p.exe" "$stage/$name/"
    # The build keeps debugging information, which a user does not need.
    x86_64-w64-mingw32-strip "$stage/$name/$p.exe"
    found=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "package-windows: no program in $windows_build" >&2
  exit 1
fi
cp -r "$example" "$stage/$name/examples/game"
cp packaging/windows/README-Windows.txt "$stage/$name/"

mkdir -p dist
zip="$PWD/dist/$name.zip"
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "package-windows: dist/$name.zip"
