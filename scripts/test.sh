#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then a smoke run of the
# fuzz targets, then the Windows build's tests under Wine, then the release
# packages. Each step says when it starts and how long it took, so that a
# slow or stuck step shows in the log.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

step() {
  local name="$1" from=$SECONDS
  shift
  echo "test: $name (at $((from - started)) s)"
  "$@"
  echo "test: $name took $((SECONDS - from)) s"
}

build_and_test() {
  scripts/build.sh "$1"
  ctest --preset "$1" -j"$(nproc)"
}

step setup scripts/setup.sh
for preset in default asan; do
  step "$preset build and tests" build_and_test "$preset"
done
# A short run of every fuzz target over its seed corpus; a longer one is
# fuzz/run.sh SECONDS.
step fuzzing fuzz/run.sh 15
# The Windows programs, cross built, with their tests under Wine; then the
# Windows window's tests under Wine on a virtual display.
step "Windows tests" scripts/test-windows.sh
step "Windows window tests" scripts/test-windows-window.sh
# The Windows zip and the Linux .deb, unpacked and run on the example.
step packages scripts/test-packages.sh
echo "test: all passed in $((SECONDS - started)) s"
