#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in default asan; do
  scripts/build.sh "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
