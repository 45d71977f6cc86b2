#!/usr/bin/env bash
# Builds the Windows window program kirimine.exe and its window tests (the
# windows preset, cross built with mingw-w64) and runs them under Wine on a
# virtual display (Xvfb, with the openbox window manager so that windows have
# their frames), in a Wine prefix of its own, made here and removed at the
# end: scripts/wine-window-tests.sh. kirimine.exe --screenshot takes a
# picture of the window on a copy of the example game folder (packed by the
# Linux build in build/default), and scripts/check-window-picture.py checks
# its size and contents. Arguments go to the test program (for example
# --gtest_filter=*Dialog*).
#   SCREENSHOT  where to keep the picture (default: thrown away)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/windows
example=build/default/examples/game
if [ ! -d "$example" ]; then
  echo "test-windows-window: no packed example folder in $example:" \
    "build the Linux build first (scripts/build.sh default)" >&2
  exit 1
fi

cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target kirimine kirimine_window_tests

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$example" "$scratch/game"

# Everything Wine does runs on the one virtual display, so that the Wine
# desktop and every window of the run belong to it. The display itself is
# ended too should it not end after its programs.
source scripts/wine.sh
wine_limited 1200 "test-windows-window: the virtual display" \
  xvfb-run -a -s "-screen 0 1280x1024x24" scripts/wine-window-tests.sh "$build" "$scratch" "$example" "$@" </dev/null

python3 scripts/check-window-picture.py "$scratch/window.png"
if [ -n "${SCREENSHOT:-}" ]; then
  cp "$scratch/window.png" "$SCREENSHOT"
fi
echo "test-windows-window: window tests and picture passed"
