#!/usr/bin/env bash
# Builds the HTTP benchmarks in Release and prints their figures and ratios; exits
# with 1 when a goal is missed. Usage: bench/run-http.sh [build-dir]
# (default build/bench; JOBS sets the build's parallel jobs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target http_bench
# Repetitions let the program keep each benchmark's fastest run on a busy machine.
"$build/bench/http_bench" --benchmark_repetitions=5 --benchmark_color=false
