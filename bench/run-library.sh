#!/usr/bin/env bash
# Builds the library benchmarks in Release and prints their figures; exits with 1 when
# a goal is missed. Usage: bench/run-library.sh [build-dir]
# (default build/bench; the Windows build goes to build-dir-win64; JOBS sets the
# builds' parallel jobs).
#
# library_bench: the scan and the details of 20,000 songs of every format in 2,000
# folders against a bare POSIX walk, and the scan's peak memory in a fresh process.
# library_gaps: the longest event gap of the main window while its song list fills
# from that library: the Qt window natively (offscreen) and the Win32 window, built
# for Windows, under Wine on an X display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
build_win="$build-win64"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target library_bench library_gaps
cmake -S "$root" -B "$build_win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
cmake --build "$build_win" -j "$jobs" --target library_gaps

status=0
# Repetitions let the program keep each benchmark's fastest run on a busy machine.
"$build/bench/library_bench" --benchmark_repetitions=5 --benchmark_color=false || status=1

echo
echo "Event gaps, Linux:"
QT_QPA_PLATFORM=offscreen "$build/bench/library_gaps" || status=1

export KEVRA_WINEPREFIX="$build_win/wineprefix"
if [ ! -d "$KEVRA_WINEPREFIX" ]; then
  "$root/cmake/wine-prefix.sh" || true
fi
# shellcheck source=../scripts/display.sh
. "$root/scripts/display.sh"
start_display
echo
echo "Event gaps, Windows build under Wine:"
"$root/cmake/wine-run.sh" "$build_win/bench/library_gaps.exe" || status=1
exit "$status"
