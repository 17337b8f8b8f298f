#!/usr/bin/env bash
# Builds the lookup benchmarks in Release (the keyword site's page decoding, and whole
# lookups against the fake lyric sites beside a plain libcurl loop) and prints their
# figures and ratios; exits with 1 when a goal is missed.
# Usage: bench/run-lookup.sh [build-dir] (default build/bench; JOBS sets the build's
# parallel jobs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target lookup_bench lookup_sites_bench
# Repetitions, interleaved at random so that a busy spell of the machine hits every
# benchmark alike, let the program keep each one's fastest run.
"$build/bench/lookup_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2 --benchmark_color=false
"$build/bench/lookup_sites_bench"
