#!/usr/bin/env bash
# Builds the Linux programs (preset default) and makes the Debian package
# dist/kirimine_VERSION_ARCH.deb with CPack: kirimine and kirimine-cli in
# /usr/bin, the desktop entry, the documents in /usr/share/doc/kirimine and
# the example game folder in /usr/share/kirimine/examples/game.
# KIRIMINE_LINUX_BUILD names another configured build folder to pack instead
# of build/default (that folder is built, not configured, here).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${KIRIMINE_LINUX_BUILD:-build/default}"
# The example is packed afresh: a run of the menu on the built folder
# (scripts/run-example.sh) changes its files.
rm -f "$build/examples/game.stamp"
if [ "$build" = build/default ]; then
  scripts/build.sh default
else
  cmake --build "$build" -j"$(nproc)"
fi

# CPack works inside the build folder; only the finished package goes to dist/.
rm -f "$build"/kirimine_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p dist
rm -f dist/kirimine_*.deb
mv "$build"/kirimine_*.deb dist/
echo "package-linux: $(ls dist/kirimine_*.deb)"
