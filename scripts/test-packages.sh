#!/usr/bin/env bash
# Makes both release packages (scripts/package-linux.sh, then
# scripts/package-windows.sh) and checks them: the .deb is unpacked into a
# throwaway root, and its kirimine-cli must show and run the installed
# example menu as the build's kirimine-cli does on the build's example; the
# zip must hold kirimine-cli.exe, kirimine.exe, the example's menu lists and the read-me.
# KIRIMINE_LINUX_BUILD names another configured Linux build folder than
# build/default.
set -euo pipefail
cd "$(dirname "$0")/.."

repo="$PWD"
linux_build="${KIRIMINE_LINUX_BUILD:-build/default}"
scripts/package-linux.sh
scripts/package-windows.sh

fail() {
  echo "test-packages: $*" >&2
  exit 1
}

root="$(mktemp -d)"
scratch="$(mktemp -d)"
trap 'rm -rf "$root" "$scratch"' EXIT

deb="$(ls dist/kirimine_*.deb)"
dpkg -x "$deb" "$root"
for file in usr/bin/kirimine-cli usr/share/doc/kirimine/README.md \
            usr/share/kirimine/examples/game/mntxt/mnninf.txt; do
  [ -f "$root/$file" ] || fail "$deb holds no /$file"
done
if grep -q '^KIRIMINE_DESKTOP:BOOL=ON' "$linux_build/CMakeCache.txt"; then
  for file in usr/bin/kirimine usr/share/applications/kirimine.desktop; do
    [ -f "$root/$file" ] || fail "$deb holds no /$file"
  done
fi
depends="$(dpkg-deb -f "$deb" Depends)"
grep -q 'libc6' <<<"$depends" || fail "$deb declares no libraries it needs: $depends"

# The installed program on the installed example against the build's program
# on the build's example: the same menus, messages and results.
actions=(menu show select:0 execute select:1 execute show select:0 execute back
         select:2 execute show input:12 select:3 execute show)
cp -r "$root/usr/share/kirimine/examples/game" "$scratch/installed"
cp -r "$linux_build/examples/game" "$scratch/built"
"$root/usr/bin/kirimine-cli" --dir "$scratch/installed" "${actions[@]}" >"$scratch/installed.out"
"$linux_build/kirimine-cli" --dir "$scratch/built" "${actions[@]}" >"$scratch/built.out"
grep -q '^menu: ' "$scratch/built.out" || fail "the build's kirimine-cli shows no menu"
if ! cmp -s "$scratch/built.out" "$scratch/installed.out"; then
  diff "$scratch/built.out" "$scratch/installed.out" >&2 || true
  fail "the installed kirimine-cli shows another example menu than the build's"
fi

zip=dist/kirimine-windows-x86_64.zip
listing="$(cmake -E tar tf "$zip")"
for file in kirimine-cli.exe kirimine.exe README-Windows.txt \
            examples/game/mntxt/mncinf.txt examples/game/mntxt/mnninf.txt \
            examples/game/mntxt/mnpinf.txt examples/game/mntxt/mnsinf.txt \
            examples/game/mntxt/mneinf.txt examples/game/bodctl.dat; do
  grep -qx "kirimine-windows-x86_64/$file" <<<"$listing" || fail "$zip holds no $file"
done
# The zip unpacks, and every line of its read-me ends in CR LF, for Notepad.
mkdir "$scratch/zip"
(cd "$scratch/zip" && cmake -E tar xf "$repo/$zip")
readme="$scratch/zip/kirimine-windows-x86_64/README-Windows.txt"
cmp -s packaging/windows/README-Windows.txt "$readme" || fail "$zip holds another read-me"
if grep -qv $'\r$' "$readme"; then
  fail "README-Windows.txt in $zip has a line without CR LF"
fi
echo "test-packages: $deb and $zip as expected"
