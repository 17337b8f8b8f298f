#!/usr/bin/env bash
# Builds Kevra for Linux, Linux with AddressSanitizer and UndefinedBehaviorSanitizer,
# Windows x86-64 and Windows i686, and runs every test: natively, under the
# sanitizers, and the Windows x86-64 programs under Wine; the test programs whose code
# runs on several threads also run under ThreadSanitizer; then makes the packages from
# those builds and installs, runs and removes them. The i686 build is compiled and
# linked only; these machines cannot execute 32-bit programs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

jobs="$(nproc)"
configure() {  # build-dir cmake-args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure build/linux
configure build/asan -DKEVRA_SANITIZE=ON
configure build/tsan -DKEVRA_SANITIZE=thread
configure build/win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake"
# Only compiled and linked, and only packaged: without debug information it builds in
# about half the time.
configure build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
for dir in build/linux build/asan build/win64 build/win32; do
  echo "== building $dir"
  cmake --build "$dir" -j "$jobs"
done
# Under ThreadSanitizer: the tests of the layers whose work runs on a run's worker
# threads (the network exchanges, the lookups, the runs), not the whole-program tests,
# which the other trees run.
tsan_tests=(http_tests client_tests lookup_tests lrclib_tests run_tests)
echo "== building build/tsan"
cmake --build build/tsan -j "$jobs" --target "${tsan_tests[@]}"

# CMake's default generator, Make, builds too: unlike Ninja it makes no folder for a
# command's output itself. The targets that generate files show it, in fresh trees:
# the icons, manual pages and changelog, and for Windows the icon file and the
# version resources, which Make compiles one by one.
echo "== generating files with CMake's default generator"
rm -rf build/plain build/plain-win64
plain() {  # build-dir cmake-args...
  local dir="$1"; shift
  env -u CMAKE_GENERATOR cmake -S . -B "$dir" -DKEVRA_TESTS=OFF "$@" >/dev/null
  cmake --build "$dir" --target kevra_package_files -j "$jobs" >/dev/null
}
plain build/plain
plain build/plain-win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake"
make -C build/plain-win64/src/app --no-print-directory -s \
  __/__/packaging/kevra_version.rc.res __/__/packaging/kevra-cli_version.rc.res >/dev/null

# Windows windows need a display, and Qt's run offscreen.
source scripts/display.sh
start_display
export QT_QPA_PLATFORM=offscreen

# One Wine prefix for the Windows tests, made before they start, with its server kept
# alive between test programs.
export KEVRA_WINEPREFIX="$root/build/win64/wineprefix"
cmake/wine-prefix.sh || true
WINEPREFIX="$KEVRA_WINEPREFIX" /usr/lib/wine/wineserver -p || true

status=0
for dir in build/linux build/asan build/win64; do
  echo "== testing $dir"
  # Under Wine a test program has been seen, once, to pass all its tests and then
  # never end; a test that runs out of time there is run once more. A failure is
  # never repeated.
  repeat=()
  [ "$dir" = build/win64 ] && repeat=(--repeat after-timeout:2)
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "${repeat[@]}" || status=1
done
# No report is suppressed: libcurl, OpenSSL and ICU gave none in these tests.
echo "== testing build/tsan"
tsan_regex="^($(IFS='|'; echo "${tsan_tests[*]}"))\$"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -R "$tsan_regex" || status=1
# The packages are made from the trees built above, and installed, run and removed.
echo "== testing the packages"
KEVRA_PACKAGE_BUILD=build/ bash tests/package/test_packages.sh || status=1
WINEPREFIX="$KEVRA_WINEPREFIX" /usr/lib/wine/wineserver -k || true
exit "$status"
