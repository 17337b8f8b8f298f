#!/usr/bin/env bash
# Builds every fuzz target of fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, and runs each for the given number of
# seconds (default 60), one after the other, starting from its seed corpus. New inputs
# go to build/fuzz/corpus/<target>; a finding stops that target and leaves its input
# in build/fuzz/findings/. Prints each target's executions and coverage, and exits
# non-zero when any target found something.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KEVRA_FUZZ_BUILD:-$root/build/fuzz}"
jobs="${KEVRA_FUZZ_JOBS:-2}"

targets=()
while read -r name; do
  targets+=("$name")
done < <(sed -n 's/^kevra_add_fuzz_target(\([a-z_0-9]*\).*/\1/p' "$root/fuzz/CMakeLists.txt")

# clang has no GB18030 execution character set, so a launcher hands it the files
# with non-ASCII string literals converted to GB18030 (see fuzz/clang-gb18030.sh).
# Every library is instrumented for coverage, so the fuzzer sees what the code under
# test does, not only the target's own checks.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKEVRA_SANITIZE=ON -DKEVRA_FUZZ=ON -DKEVRA_TESTS=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$root/fuzz/clang-gb18030.sh" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/findings"
failed=0
printf '%-18s %12s %8s %8s %s\n' target executions edges features result
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  log="$build/$name.log"
  status=ok
  # A run of the target's own seeds and what earlier runs found.
  if ! "$build/fuzz/fuzz_$name" "$corpus" "$root/fuzz/corpus/$name" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name-" >"$log" 2>&1; then
    status="FINDING (see $log)"
    failed=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -E '^#[0-9]+.*cov:' "$log" | tail -1 | sed -n 's/.*cov: \([0-9]*\) ft: \([0-9]*\).*/\1 \2/p')
  printf '%-18s %12s %8s %8s %s\n' "$name" "${executions:-?}" ${coverage:-? ?} "$status"
done
exit "$failed"
