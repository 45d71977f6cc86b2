#!/usr/bin/env bash
# Makes both release packages (scripts/package-linux.sh, then
# scripts/package-windows.sh) and checks them as a player gets them.
# A run of the menu first changes the build's example folder (a backup copy,
# a listing, a changed save), as a developer's runs do: neither package may
# carry any of it. Then:
# - the .deb, unpacked into a throwaway root: lintian finds no error; the
#   programs are hardened; it holds the programs, the demo game, the manual
#   pages, the icon named by the desktop entry, the documents with working
#   links; its example equals one made afresh; its kirimine-cli shows and
#   runs the example menu as the build's does; and its example's memory
#   menu, as shipped, finds its demo game, started as installed, and
#   changes its troops.
# - the zip: its files, the read-mes as Notepad reads them (UTF-8 with a
#   byte order mark, CR LF) under names Explorer reads, the documents with
#   working links, an example equal to one made afresh for Windows, and,
#   under Wine, the example's memory menu as shipped finds
#   kirimine-demo-game.exe started by start-demo-game.bat and changes its
#   troops.
# KIRIMINE_LINUX_BUILD names another configured Linux build folder than
# build/default (the reference kirimine-cli) and build/package (the .deb's).
set -euo pipefail
cd "$(dirname "$0")/.."

repo="$PWD"
linux_build="${KIRIMINE_LINUX_BUILD:-build/default}"
package_build="${KIRIMINE_LINUX_BUILD:-build/package}"
name=kirimine-windows-x86_64
probed="message: 読める領域をlsout.txtに書きました"
troops_written="message: 兵数を書き込みました。デモゲームでEnterを押すと見えます"

fail() {
  echo "test-packages: $*" >&2
  exit 1
}

root="$(mktemp -d)"
scratch="$(mktemp -d)"
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$root" "$scratch"
  # The build's example folder made afresh again for the tests.
  rm -f "$linux_build/examples/game.stamp"
  cmake --build "$linux_build" --target example_game >/dev/null || true
}
trap cleanup EXIT

# A run on the build's example folder: item 5-0 adds a year to every age in
# the save, keeping a copy in backup and writing lsout.txt.
[ "$linux_build" != build/default ] || scripts/build.sh default >/dev/null
"$linux_build/kirimine-cli" --dir "$linux_build/examples/game" menu select:5 execute select:0 execute >/dev/null
[ -d "$linux_build/examples/game/backup" ] || fail "the run on the build's example kept no copy"

scripts/package-linux.sh
scripts/package-windows.sh

# fresh_example DEST GAME: the example as its sources make it.
fresh_example() {
  cmake -DSOURCE=examples/game -DDEST="$1" -DGAME="$2" -DCLI="$linux_build/kirimine-cli" \
        -P examples/pack_example.cmake
}

# same_as_fresh FOLDER GAME WHAT: FOLDER holds the example as made afresh,
# nothing a run leaves (backup copies, side files, listings, a changed save).
same_as_fresh() {
  local folder="$1" game="$2" what="$3" fresh="$scratch/fresh-$2"
  [ -d "$fresh" ] || fresh_example "$fresh" "$game"
  [ ! -e "$folder/backup" ] || fail "$what holds a backup folder"
  [ -z "$(find "$folder" -name '*.kmw' -o -name '*.kmj')" ] || fail "$what holds side files"
  diff -r "$fresh" "$folder" >&2 || fail "$what differs from the example made afresh"
}

# links_work FOLDER WHAT: every relative link of every document in FOLDER
# leads to a file there.
links_work() {
  local folder="$1" what="$2" doc target
  while IFS= read -r doc; do
    while IFS= read -r target; do
      target="${target%%#*}"
      [ -z "$target" ] || [ -e "$(dirname "$doc")/$target" ] || fail "$what: ${doc#"$folder"/} links to a missing $target"
    done < <(grep -oE '\]\([^)#:][^):]*\)' "$doc" | sed 's/^](//; s/)$//')
  done < <(find "$folder" -name '*.md')
}

# The example's memory menu: list the game's readable areas, then set
# 織田信長's troops to 50000 in the game.
memory_actions=(menu select:4 execute select:3 execute select:1 execute)

# wait_for PATTERN FILE: a line of FILE matches PATTERN within 60 s.
wait_for() {
  for _ in $(seq 60); do
    grep -q "$1" "$2" && return 0
    sleep 1
  done
  return 1
}

# stop_game: ends the demo game started with its input on descriptor 3 (quit,
# then the end of its input); one still there after 30 s is killed.
stop_game() {
  echo quit >&3
  exec 3>&-
  for _ in $(seq 30); do
    kill -0 "$game" 2>/dev/null || break
    sleep 1
  done
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}

# refusal_reported OUT: the memory menu's output OUT shows the system's
# refusal, then what each program did not do, and no success.
refusal_reported() {
  local refused="message: open memory error" not_done="message: デモゲームのメモリを読めないため"
  cmp -s "$1" <(printf 'label: \n%s\n%s\nlabel: \n%s\n%s\nlabel: \n' \
    "$refused" "${not_done}領域は調べていません（READMEの「困ったとき」を見てください）" \
    "$refused" "${not_done}兵数は書き込んでいません（READMEの「困ったとき」を見てください）")
}

# memory_menu_reached OUT GAME_OUT WHAT: the memory menu's output OUT shows
# that it found the game and changed it, and the game (its input on
# descriptor 3, its output in GAME_OUT) shows the new troops. A refusal by
# the system is allowed where it refuses (not root, and Yama lets only
# parents in): then each program must say what it did not do.
memory_menu_reached() {
  local out="$1" game_out="$2" what="$3"
  sed -i 's/\r$//' "$out"
  if grep -qx "$probed" "$out" && grep -qx "$troops_written" "$out"; then
    echo >&3
    wait_for '^person 0 織田信長 .*troops=50000' "$game_out" || {
      cat "$game_out" >&2
      fail "$what: the demo game's troops did not change"
    }
    return 0
  fi
  if refusal_reported "$out"; then
    echo "test-packages: $what: the system refused access to the game's memory (reported as it should be)" >&2
    return 0
  fi
  cat "$out" >&2
  fail "$what: the example's memory menu did not reach the demo game"
}

# --- the .deb ---
deb="$(ls dist/kirimine_*.deb)"
lintian --fail-on error "$deb" >"$scratch/lintian.out" 2>&1 || {
  cat "$scratch/lintian.out" >&2
  fail "lintian finds errors in $deb"
}
grep '^[WE]:' "$scratch/lintian.out" >&2 || true
dpkg -x "$deb" "$root"
doc=usr/share/doc/kirimine
for file in usr/bin/kirimine-cli usr/bin/kirimine-demo-game usr/lib/kirimine/kirimine-demo-game \
            usr/share/man/man1/kirimine-cli.1.gz usr/share/man/man1/kirimine-demo-game.1.gz \
            $doc/copyright $doc/changelog.Debian.gz $doc/README.md $doc/README.ja.md \
            $doc/docs/ja/tutorial.md $doc/docs/ja/language.md $doc/docs/language.md $doc/docs/commands.md \
            usr/share/kirimine/examples/game/mntxt/mnninf.txt; do
  [ -f "$root/$file" ] || fail "$deb holds no /$file"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/$doc/copyright" ||
  fail "$deb has no machine-readable copyright file"
if grep -q '^KIRIMINE_DESKTOP:BOOL=ON' "$package_build/CMakeCache.txt"; then
  desktop="$root/usr/share/applications/kirimine.desktop"
  for file in usr/bin/kirimine usr/share/man/man1/kirimine.1.gz usr/share/icons/hicolor/256x256/apps/kirimine.png; do
    [ -f "$root/$file" ] || fail "$deb holds no /$file"
  done
  grep -qx 'Icon=kirimine' "$desktop" || fail "the desktop entry names no icon kirimine"
  grep -qx 'Exec=kirimine %f' "$desktop" || fail "the desktop entry does not hand a folder to kirimine"
  grep -qx 'Categories=Game;StrategyGame;' "$desktop" || fail "the desktop entry has not one main category"
fi
for program in usr/bin/kirimine-cli usr/lib/kirimine/kirimine-demo-game; do
  readelf -d "$root/$program" | grep -q 'BIND_NOW' || fail "/$program is linked without -z now"
  readelf -lW "$root/$program" | grep -q 'GNU_RELRO' || fail "/$program is linked without -z relro"
done
symbols="$(nm -D "$root/usr/bin/kirimine-cli")"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "kirimine-cli is built without the stack protector"
grep -v '__stack_chk_fail' <<<"$symbols" | grep -q '__.*_chk' || fail "kirimine-cli is built without _FORTIFY_SOURCE"
links_work "$root/$doc" "$deb"
depends="$(dpkg-deb -f "$deb" Depends)"
grep -q 'libc6' <<<"$depends" || fail "$deb declares no libraries it needs: $depends"
same_as_fresh "$root/usr/share/kirimine/examples/game" kirimine-demo-game "the example of $deb"

# The installed program on the installed example against the build's program
# on an example made afresh: the same menus, messages and results.
source scripts/example-actions.sh
cp -r "$root/usr/share/kirimine/examples/game" "$scratch/installed"
fresh_example "$scratch/built" kirimine-demo-game
"$root/usr/bin/kirimine-cli" --dir "$scratch/installed" "${example_menu_actions[@]}" >"$scratch/installed.out"
"$linux_build/kirimine-cli" --dir "$scratch/built" "${example_menu_actions[@]}" >"$scratch/built.out"
grep -q '^menu: ' "$scratch/built.out" || fail "the build's kirimine-cli shows no menu"
if ! cmp -s "$scratch/built.out" "$scratch/installed.out"; then
  diff "$scratch/built.out" "$scratch/installed.out" >&2 || true
  fail "the installed kirimine-cli shows another example menu than the build's"
fi

# The installed demo game, started as a player starts it (no arguments: the
# installed example's records), and the installed example's memory menu as
# shipped, on a copy of it.
cp -r "$root/usr/share/kirimine/examples/game" "$scratch/memory"
mkfifo "$scratch/game.in"
"$root/usr/bin/kirimine-demo-game" <"$scratch/game.in" >"$scratch/game.out" 2>&1 &
game=$!
exec 3>"$scratch/game.in"
wait_for '^ready' "$scratch/game.out" || { cat "$scratch/game.out" >&2; fail "the installed demo game did not start"; }
"$root/usr/bin/kirimine-cli" --dir "$scratch/memory" "${memory_actions[@]}" >"$scratch/memory.out"
memory_menu_reached "$scratch/memory.out" "$scratch/game.out" "$deb"
# As another user than the game's (root may start the program as nobody),
# as a player who runs the game as another user: the system refuses the
# game's memory, and each program says what it did not do.
if [ "$(id -u)" -eq 0 ]; then
  cp -r "$root/usr/share/kirimine/examples/game" "$scratch/other-user"
  chmod -R a+rwX "$scratch/other-user"
  chmod a+rx "$root" "$scratch"
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$root/usr/bin/kirimine-cli" --dir "$scratch/other-user" "${memory_actions[@]}" >"$scratch/other-user.out"
  refusal_reported "$scratch/other-user.out" || {
    cat "$scratch/other-user.out" >&2
    fail "$deb: run as another user, the example's memory menu does not say what it did not do"
  }
fi
stop_game

# --- the zip ---
zip=dist/$name.zip
listing="$(cmake -E tar tf "$zip")"
for file in kirimine-cli.exe kirimine.exe kirimine-demo-game.exe start-demo-game.bat \
            はじめにお読みください.txt README-Windows.txt README.ja.md README.md \
            docs/ja/tutorial.md docs/ja/language.md docs/language.md docs/commands.md \
            examples/game/mntxt/mncinf.txt examples/game/mntxt/mnninf.txt \
            examples/game/mntxt/mnpinf.txt examples/game/mntxt/mnsinf.txt \
            examples/game/mntxt/mneinf.txt examples/game/bodctl.dat; do
  grep -qx "$name/$file" <<<"$listing" || fail "$zip holds no $file"
done
# Each non-ASCII name is stored in UTF-8 and marked so, as Explorer reads it.
python3 - "$zip" <<'PY' || fail "$zip stores a non-ASCII name without the UTF-8 flag"
import sys, zipfile
bad = [i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist()
       if not i.filename.isascii() and not i.flag_bits & 0x800]
sys.exit(1 if bad else 0)
PY
mkdir "$scratch/zip"
(cd "$scratch/zip" && cmake -E tar xf "$repo/$zip")
unpacked="$scratch/zip/$name"

# windows_text_ok FILE SOURCE BOM: FILE is SOURCE with CR LF line ends, and a
# UTF-8 byte order mark when BOM is "bom" (none otherwise).
windows_text_ok() {
  local file="$1" source="$2" bom="$3" head
  head="$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')"
  if [ "$bom" = bom ]; then
    [ "$head" = efbbbf ] || fail "${file##*/} in $zip has no UTF-8 byte order mark"
  else
    [ "$head" != efbbbf ] || fail "${file##*/} in $zip starts with a byte order mark"
  fi
  ! grep -qv $'\r$' "$file" || fail "${file##*/} in $zip has a line without CR LF"
  cmp -s <(sed '1s/^\xEF\xBB\xBF//; s/\r$//' "$file") "$source" || fail "$zip holds another ${file##*/} than $source"
}
windows_text_ok "$unpacked/はじめにお読みください.txt" packaging/windows/README-ja.txt bom
windows_text_ok "$unpacked/README-Windows.txt" packaging/windows/README-Windows.txt bom
windows_text_ok "$unpacked/start-demo-game.bat" packaging/windows/start-demo-game.bat none
links_work "$unpacked" "$zip"
same_as_fresh "$unpacked/examples/game" kirimine-demo-game.exe "the example of $zip"

# Under Wine, as a Windows player: the game started by its .bat, and the
# zip's kirimine-cli.exe on a copy of the zip's example, as shipped.
source scripts/wine.sh
wine_start_prefix
cp -r "$unpacked/examples/game" "$scratch/windows-memory"
mkfifo "$scratch/wine-game.in"
wine cmd /c "$(winepath -w "$unpacked/start-demo-game.bat")" <"$scratch/wine-game.in" >"$scratch/wine-game.out" 2>&1 &
game=$!
exec 3>"$scratch/wine-game.in"
wait_for '^ready' "$scratch/wine-game.out" || {
  cat "$scratch/wine-game.out" >&2
  fail "start-demo-game.bat did not start the game under Wine"
}
wine_limited 120 "test-packages: kirimine-cli.exe" \
  wine "$unpacked/kirimine-cli.exe" --dir "$(winepath -w "$scratch/windows-memory")" "${memory_actions[@]}" \
  >"$scratch/windows-memory.out"
memory_menu_reached "$scratch/windows-memory.out" "$scratch/wine-game.out" "$zip under Wine"
stop_game
echo "test-packages: $deb and $zip as expected"
