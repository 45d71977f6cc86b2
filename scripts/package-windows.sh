#!/usr/bin/env bash
# Builds the Windows programs (preset windows) and the Linux kirimine-cli
# that packs the example game folder (preset default), and makes
# dist/kirimine-windows-x86_64.zip: one folder holding whichever of
# kirimine-cli.exe, kirimine.exe and kirimine-demo-game.exe the Windows build
# has (with start-demo-game.bat beside the game), the example game folder
# made afresh from its sources with its programs packed, the read-mes
# (はじめにお読みください.txt first, README-Windows.txt in English) and the
# documents with their folder layout (README.ja.md, README.md, docs\).
# KIRIMINE_LINUX_BUILD names another Linux build folder to take kirimine-cli
# from; KIRIMINE_SKIP_BUILD=1 packs what is built already.
set -euo pipefail
cd "$(dirname "$0")/.."

name=kirimine-windows-x86_64
windows_build=build/windows
linux_build="${KIRIMINE_LINUX_BUILD:-build/default}"
programs=(kirimine-cli kirimine kirimine-demo-game)

if [ -z "${KIRIMINE_SKIP_BUILD:-}" ]; then
  if [ "$linux_build" = build/default ]; then
    scripts/build.sh default
  else
    cmake --build "$linux_build" --target kirimine-cli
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

cli="$linux_build/kirimine-cli"
if [ ! -x "$cli" ]; then
  echo "package-windows: no kirimine-cli in $linux_build to pack the example with" >&2
  exit 1
fi

# windows_text SOURCE DEST [bom]: a text as Windows programs read it: CR LF
# line ends, and with "bom" a UTF-8 byte order mark, by which Notepad on
# Windows 7 to 11 knows UTF-8 whatever the system's code page (without it,
# Notepad on a Japanese Windows 7 reads the bytes as CP932). A batch file
# gets no mark: cmd.exe would take it for part of the first command.
windows_text() {
  local source="$1" dest="$2" bom="${3:-}"
  {
    [ -z "$bom" ] || printf '\xEF\xBB\xBF'
    sed 's/\r$//; s/$/\r/' "$source"
  } >"$dest"
}

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir -p "$folder/examples"
found=0
for p in "${programs[@]}"; do
  if [ -f "$windows_build/$p.exe" ]; then
    cp "$windows_build/$p.exe" "$folder/"
    # The build keeps debugging information, which a user does not need.
    x86_64-w64-mingw32-strip "$folder/$p.exe"
    found=1
  fi
done
if [ "$found" -eq 0 ]; then
  echo "package-windows: no program in $windows_build" >&2
  exit 1
fi
if [ -f "$folder/kirimine-demo-game.exe" ]; then
  windows_text packaging/windows/start-demo-game.bat "$folder/start-demo-game.bat"
fi

# The example is made afresh from its sources, never taken from the build's
# copy, which runs of the menu change; its programs name the game as Windows
# lists it.
cmake -DSOURCE=examples/game -DDEST="$folder/examples/game" -DGAME=kirimine-demo-game.exe \
      -DCLI="$cli" -P examples/pack_example.cmake

windows_text packaging/windows/README-ja.txt "$folder/はじめにお読みください.txt" bom
windows_text packaging/windows/README-Windows.txt "$folder/README-Windows.txt" bom
cp README.md README.ja.md "$folder/"
cp -r docs "$folder/docs"

mkdir -p dist
zip="$PWD/dist/$name.zip"
rm -f "$zip"
# In a UTF-8 locale the zip stores each name in UTF-8 and marks it so (the
# language encoding flag), by which Explorer and other unzip programs read
# the Japanese read-me's name right.
(cd "$stage" && LC_ALL=C.UTF-8 cmake -E tar cf "$zip" --format=zip "$name")
echo "package-windows: dist/$name.zip"
