#!/usr/bin/env bash
# Builds kevra-cli in Release and measures it on 2,000 songs against fake lyric sites in
# network namespaces:
# - one lookup at a time, every request and echo answered after 2 ms: wall time against
#   the waits the sites impose, its peak memory, and what the sites themselves cost
#   (cli_bench.py);
# - with 1, 8 and 16 lookups at once, every request answered after 50 ms: the speed-up
#   at 8, and the peak memory and CPU time per song at 16 (jobs_bench.py).
# Exits with 1 when a goal is missed. Needs root. The songs and lyric files go to a
# temporary folder: TMPDIR=/dev/shm leaves the disk's flushes of the lyric files out.
# Usage: bench/run-cli.sh [build-dir]   (default build/bench-cli; JOBS sets the build's jobs)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench-cli}"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target kevra-cli

host() { sed -n "s/^$1:STRING=//p" "$build/CMakeCache.txt"; }
sites=(--program "$build/src/app/kevra-cli" --keyword-host "$(host KEVRA_KEYWORD_SITE_HOST)"
       --form-host "$(host KEVRA_FORM_SITE_HOST)")
status=0
python3 "$root/bench/cli_bench.py" "${sites[@]}" || status=1
python3 "$root/bench/jobs_bench.py" "${sites[@]}" || status=1
exit "$status"
