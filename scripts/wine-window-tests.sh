#!/usr/bin/env bash
# The Wine half of scripts/test-windows-window.sh, run on its virtual display:
# a window manager, a Wine prefix with the design fonts, the window tests,
# then kirimine.exe --screenshot on a copy of the example folder.
#   wine-window-tests.sh BUILD SCRATCH EXAMPLE [TEST ARGUMENTS...]
# BUILD is the Windows build; SCRATCH a folder of this run, where the prefix,
# the tests' XML and window.png go, with the example copied to SCRATCH/game.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1" scratch="$2" example="$3"
shift 3
source scripts/wine.sh
openbox </dev/null >/dev/null 2>&1 &
manager=$!
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$manager" 2>/dev/null || true
}
trap cleanup EXIT

wine_start_prefix
# The design fonts: without this Wine draws the faces with a fallback font.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /t REG_SZ /d IPAPGothic /f \
  </dev/null >/dev/null 2>&1
# The fixed-width face of the changes dialog's text.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ ゴシック' /t REG_SZ /d IPAGothic /f \
  </dev/null >/dev/null 2>&1
# The window manager has the screen before the first window of a test maps.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# The tests take under a minute; the limits only keep a hung program from
# taking the whole run's time.
KIRIMINE_EXAMPLE_DIR="$(winepath -w "$example")" wine_test_program 600 "$scratch/window-tests.xml" \
  "test-windows-window: kirimine_window_tests.exe" \
  wine "$build/tests/app/win32/kirimine_window_tests.exe" \
  --gtest_output="xml:$(winepath -w "$scratch/window-tests.xml")" "$@"
# A picture that hangs is taken once more: the program is the same each
# time, so a second hang fails the step.
picture=(wine "$build/kirimine.exe" --screenshot "$(winepath -w "$scratch/window.png")"
         "$(winepath -w "$scratch/game")")
wine_limited 120 "test-windows-window: kirimine.exe --screenshot" "${picture[@]}" || {
  status=$?
  wine_timed_out "$status" || exit "$status"
  echo "test-windows-window: taking the picture once more" >&2
  wine_limited 120 "test-windows-window: kirimine.exe --screenshot" "${picture[@]}"
}
