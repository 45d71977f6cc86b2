#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a smoke run of the
# fuzz targets, then the Windows build's tests under Wine, then the release
# packages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in default asan; do
  scripts/build.sh "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
# A short run of every fuzz target over its seed corpus; a longer one is
# fuzz/run.sh SECONDS.
fuzz/run.sh 15
# The Windows programs, cross built, with their tests under Wine; then the
# Windows window's tests under Wine on a virtual display.
scripts/test-windows.sh
scripts/test-windows-window.sh
# The Windows zip and the Linux .deb, unpacked and run on the example.
scripts/test-packages.sh
