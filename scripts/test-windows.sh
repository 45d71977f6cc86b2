#!/usr/bin/env bash
# Builds the Windows programs (preset windows, cross built with mingw-w64) and
# runs the Windows test program under Wine in a Wine prefix of its own, made
# here and removed at the end. Then the Linux kirimine-cli runs the memory
# journeys against kirimine-demo-game.exe under Wine, as a Linux player's game
# runs, and kirimine-cli.exe shows and runs the example menu and must print
# what the Linux build prints, and finds a value in the game under Wine. Arguments go to the Windows test program (for
# example --gtest_filter=Cp932*). Needs the Linux build in build/default,
# which packs the example folder.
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

source scripts/wine.sh
wine_start_prefix

linux_cli=build/default/kirimine-cli
linux_tests=build/default/tests/kirimine_tests
example=build/default/examples/game
if [ ! -x "$linux_cli" ] || [ ! -x "$linux_tests" ] || [ ! -d "$example" ]; then
  echo "test-windows: no Linux build in build/default (it packs the example folder)" >&2
  exit 1
fi

# The tests take under a minute; the limits only keep a hung program from
# taking the whole run's time.
KIRIMINE_EXAMPLE_DIR="$(winepath -w "$example")" wine_test_program 900 "$scratch/tests.xml" \
  "test-windows: kirimine_tests.exe" \
  wine build/windows/tests/kirimine_tests.exe --gtest_output="xml:$(winepath -w "$scratch/tests.xml")" "$@"

# The Linux tool against the Windows game under Wine; none may be skipped.
KIRIMINE_WINE_DEMO_GAME="$PWD/build/windows/kirimine-demo-game.exe" \
  wine_limited 300 "test-windows: the journeys under Wine" \
  "$linux_tests" --gtest_filter='*MemoryJourney*UnderWine:DemoGame.TheWindowsGame*' >"$scratch/wine-game.out" 2>&1 || {
  cat "$scratch/wine-game.out" >&2
  exit 1
}
if grep -q "ptrace_scope" "$scratch/wine-game.out"; then
  echo "test-windows: this system lets only parents read a process's memory: the game under Wine is not reached" >&2
elif ! grep -q "PASSED" "$scratch/wine-game.out" || grep -q "SKIPPED" "$scratch/wine-game.out"; then
  cat "$scratch/wine-game.out" >&2
  echo "test-windows: the Linux tool was not run against the game under Wine" >&2
  exit 1
fi
grep "PASSED" "$scratch/wine-game.out" || true

source scripts/example-actions.sh
cp -r "$example" "$scratch/linux"
cp -r "$example" "$scratch/windows"
"$linux_cli" --dir "$scratch/linux" "${example_menu_actions[@]}" >"$scratch/linux.out"
wine_limited 120 "test-windows: kirimine-cli.exe" \
  wine build/windows/kirimine-cli.exe --dir "$(winepath -w "$scratch/windows")" "${example_menu_actions[@]}" >"$scratch/windows.out"
if ! cmp -s "$scratch/linux.out" "$scratch/windows.out"; then
  echo "test-windows: kirimine-cli.exe prints another example menu than the Linux build:" >&2
  diff "$scratch/linux.out" "$scratch/windows.out" >&2 || true
  exit 1
fi
echo "test-windows: example menu as on Linux"

# kirimine-cli.exe finds a value of the game under Wine through the Win32
# process service: a first scan, the game's own change (a typed "set" line),
# a next scan down to the one address, a write and a look at it.
mkdir "$scratch/find"
cp "$example/demo/records.txt" "$scratch/find/records.txt"
mkfifo "$scratch/find/keys"
timeout -k 10 120 wine build/windows/kirimine-demo-game.exe "$(winepath -w "$scratch/find/records.txt")" \
  <"$scratch/find/keys" >"$scratch/find/game.out" 2>&1 &
game_pid=$!
exec {game_keys}>"$scratch/find/keys"
wait_for_game() {
  local tries
  for ((tries = 0; tries < 300; ++tries)); do
    grep -qF -- "$1" "$scratch/find/game.out" && return 0
    sleep 0.1
  done
  echo "test-windows: kirimine-demo-game.exe never printed \"$1\"" >&2
  return 1
}
find_folder="$(winepath -w "$scratch/find")"
find_cli() {
  wine_limited 60 "test-windows: kirimine-cli.exe $1" wine build/windows/kirimine-cli.exe --dir "$find_folder" "$@"
}
wait_for_game "ready"
find_cli find kirimine-demo-game.exe 12000 >/dev/null
printf 'set 10001024 13000\n' >&"$game_keys"
wait_for_game "troops=13000"
{
  find_cli find next = 13000
  find_cli find list
  find_cli watch kirimine-demo-game.exe --set 0x10001024:u32=15000 >/dev/null
  find_cli watch kirimine-demo-game.exe 0x10001024:u32 troops --once
} >"$scratch/find.out"
printf 'quit\n' >&"$game_keys"
exec {game_keys}>&-
wait "$game_pid" || {
  echo "test-windows: kirimine-demo-game.exe did not end on quit" >&2
  exit 1
}
printf '%s\n' "candidates: 1" "0x10001024  0x10001000-0x10009000  13000" "candidates: 1" \
  "0x10001024:u32  troops  15000" >"$scratch/find.expected"
if ! cmp -s "$scratch/find.expected" "$scratch/find.out"; then
  echo "test-windows: kirimine-cli.exe find under Wine printed another search:" >&2
  diff "$scratch/find.expected" "$scratch/find.out" >&2 || true
  exit 1
fi
echo "test-windows: kirimine-cli.exe finds a value in the game under Wine"

# As a player runs it: with its output on a console (a pseudo-terminal gives
# the program a Wine console), where it writes wide text. It must print the
# command's help and end with status 0, not fault at exit.
wine_limited 120 "test-windows: kirimine-cli.exe on a console" \
  script -qec "wine build/windows/kirimine-cli.exe commands finf" /dev/null >"$scratch/console.out" 2>&1 || {
  cat "$scratch/console.out" >&2
  echo "test-windows: kirimine-cli.exe failed on a console" >&2
  exit 1
}
if grep -q "Unhandled" "$scratch/console.out" || ! grep -q "finf" "$scratch/console.out"; then
  cat "$scratch/console.out" >&2
  echo "test-windows: kirimine-cli.exe on a console printed no help or faulted" >&2
  exit 1
fi
echo "test-windows: kirimine-cli.exe on a console"

# The demo game on a console as a player starts it: its names must reach the
# console as text (not as bytes read in the console's code page), and the
# Enter key's CR LF must end "quit".
wine_console_session 120 "$scratch/game-console.out" \
  "wine build/windows/kirimine-demo-game.exe examples/game/demo/records.txt" \
  'ready=>\r' 'end=>quit\r' || {
  cat "$scratch/game-console.out" >&2
  echo "test-windows: kirimine-demo-game.exe on a console did not show its records or end on quit" >&2
  exit 1
}
if ! grep -q '織田信長' "$scratch/game-console.out"; then
  cat "$scratch/game-console.out" >&2
  echo "test-windows: kirimine-demo-game.exe on a console shows its names garbled" >&2
  exit 1
fi
echo "test-windows: kirimine-demo-game.exe on a console"
