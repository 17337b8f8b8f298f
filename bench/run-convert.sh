#!/usr/bin/env bash
# Builds the encoding converter's benchmark in Release and prints its figures and
# ratio; exits with 1 when the goal is missed. Usage: bench/run-convert.sh [build-dir]
# (default build/bench; JOBS sets the build's parallel jobs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target convert_bench
# Repetitions let the program keep each benchmark's fastest run on a busy machine.
"$build/bench/convert_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=false
