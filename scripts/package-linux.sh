#!/usr/bin/env bash
# Builds the Linux programs for the package and makes the Debian package
# dist/kirimine_VERSION_ARCH.deb with CPack (cmake/packaging.cmake).
# The package has a build folder of its own, build/package: it is compiled
# with Debian's hardening flags (dpkg-buildflags), which the test build
# (build/default) must not take, and without tests or benchmarks.
# KIRIMINE_LINUX_BUILD names another configured build folder to pack instead
# (that folder is built, not configured, here).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${KIRIMINE_LINUX_BUILD:-build/package}"
if [ -z "${KIRIMINE_LINUX_BUILD:-}" ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKIRIMINE_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"

# CPack works inside the build folder; only the finished package goes to dist/.
rm -f "$build"/kirimine_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p dist
rm -f dist/kirimine_*.deb
mv "$build"/kirimine_*.deb dist/
echo "package-linux: $(ls dist/kirimine_*.deb)"
