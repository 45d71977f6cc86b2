#!/usr/bin/env bash
# Builds the Windows window program kirimine.exe and its window tests
# (cross built with mingw-w64) and runs them under Wine on a virtual display
# (Xvfb, with the openbox window manager so that windows have their frames),
# in a Wine prefix of its own, made here and removed at the end. Then
# kirimine.exe --screenshot takes a picture of the window on a copy of the
# example game folder (packed by the Linux build in build/default), and the
# picture's size and contents are checked. Arguments go to the test program
# (for example --gtest_filter=*Dialog*).
#   BUILD_DIR   the Windows build folder (default build/windows, preset windows)
#   SCREENSHOT  where to keep the picture (default: thrown away)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BUILD_DIR:-build/windows}"
example=build/default/examples/game
if [ ! -d "$example" ]; then
  echo "test-windows-window: no packed example folder in $example:" \
    "build the Linux build first (scripts/build.sh default)" >&2
  exit 1
fi

if [ "$build" = build/windows ]; then
  cmake --preset windows >/dev/null
else
  cmake --no-warn-unused-cli -S . -B "$build" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRIMINE_DESKTOP=OFF >/dev/null
fi
cmake --build "$build" -j2 --target kirimine kirimine_window_tests

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$example" "$scratch/game"

# Everything Wine does runs on the one virtual display, so that the Wine
# desktop and every window of the run belong to it.
cat >"$scratch/under-wine.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -euo pipefail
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
SCRIPT
# The display itself is ended too should it not end after its programs.
source scripts/wine.sh
wine_limited 1200 "test-windows-window: the virtual display" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$scratch/under-wine.sh" "$build" "$scratch" "$example" "$@" </dev/null

# The example's layout sizes the window 339 x 288; a picture with next to
# nothing drawn fails.
python3 - "$scratch/window.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
width, height = struct.unpack(">II", data[16:24])
pixels, at = b"", 8
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IDAT":
        pixels += data[at + 8:at + 8 + length]
    at += 12 + length
distinct = len(set(zlib.decompress(pixels)))
print(f"test-windows-window: picture {width} x {height}, {distinct} distinct byte values")
if (width, height) != (339, 288) or distinct < 16:
    sys.exit("test-windows-window: the picture is not the example's window")
PY
if [ -n "${SCREENSHOT:-}" ]; then
  cp "$scratch/window.png" "$SCREENSHOT"
fi
echo "test-windows-window: window tests and picture passed"
