#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need.
# Safe to run again: it installs only what is missing. Runs as root without
# prompts (or through sudo when not root).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins fonts-ipafont-gothic
  # Japanese texts of the toolkit's own dialogs (the file dialog).
  qt6-translations-l10n
  clang libclang-rt-14-dev
  # The Windows build (cross compiled) and its tests under Wine: 64-bit
  # only, never wine32 (it cannot run here and breaks the 64-bit Wine).
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64
  # The Windows window's tests under Wine: a virtual display with a window
  # manager, so that the window has its frame (xprop of x11-utils tells
  # when the manager is up).
  xvfb xauth openbox x11-utils
  # The release packages' checks (scripts/test-packages.sh): lintian for
  # the .deb, python3 to read the zip's flags.
  lintian python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
