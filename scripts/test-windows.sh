#!/usr/bin/env bash
# Builds the Windows programs (preset windows, cross built with mingw-w64) and
# runs the Windows test program under Wine in a Wine prefix of its own, made
# here and removed at the end. Then kirimine-cli.exe shows and runs the example
# menu and must print what the Linux build prints. Arguments go to the test
# program (for example --gtest_filter=Cp932*).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows --target kirimine-cli kirimine-demo-game kirimine_tests

prefix="$(mktemp -d)"
scratch="$(mktemp -d)"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix" "$scratch"
}
trap cleanup EXIT

# One Wine server for the whole run, so that every program starts quickly.
wineserver -p
wine wineboot -i >/dev/null 2>&1 || true

wine build/windows/tests/kirimine_tests.exe "$@"

# The example folder is packed by the Linux build, whose kirimine-cli gives
# the expected output.
linux_cli=build/default/kirimine-cli
example=build/default/examples/game
if [ ! -x "$linux_cli" ] || [ ! -d "$example" ]; then
  echo "test-windows: no Linux build in build/default: example menu not compared" >&2
  exit 1
fi
actions=(menu show select:0 execute select:1 execute show select:0 execute back
         select:2 execute show input:12 select:3 execute show)
cp -r "$example" "$scratch/linux"
cp -r "$example" "$scratch/windows"
"$linux_cli" --dir "$scratch/linux" "${actions[@]}" >"$scratch/linux.out"
wine build/windows/kirimine-cli.exe --dir "$(winepath -w "$scratch/windows")" "${actions[@]}" >"$scratch/windows.out"
if ! cmp -s "$scratch/linux.out" "$scratch/windows.out"; then
  echo "test-windows: kirimine-cli.exe prints another example menu than the Linux build:" >&2
  diff "$scratch/linux.out" "$scratch/windows.out" >&2 || true
  exit 1
fi
echo "test-windows: example menu as on Linux"
