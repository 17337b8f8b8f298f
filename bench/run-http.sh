#!/usr/bin/env bash
# Builds the HTTP benchmarks in Release and prints their figures and ratios; exits
# with 1 when a goal is missed. Usage: bench/run-http.sh [build-dir]
# (default build/bench; the Windows build goes to build-dir-win64; JOBS sets the
# builds' parallel jobs).
#
# http_bench: GETs against plain libcurl, and the memory of a 100 MiB body.
# client_bench: HTTPS GETs through one Client against a plain libcurl loop that keeps
# its connection, and the TLS handshakes they make; its server's certificate comes
# from a test CA made here, trusted through the system store in a mount namespace of
# the benchmark's own (tests/sites/trust_store.py), so this part needs root.
# http_gaps: the longest gap between event passes while a body drips and while a
# server stalls; run_gaps: the same during a download run with 16 lookups at once;
# both natively and, built for Windows, under Wine, against the recording site of
# tests/sites/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
build_win="$build-win64"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target http_bench client_bench http_gaps run_gaps
cmake -S "$root" -B "$build_win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
cmake --build "$build_win" -j "$jobs" --target http_gaps run_gaps

status=0
# Repetitions let the program keep each benchmark's fastest run on a busy machine.
"$build/bench/http_bench" --benchmark_repetitions=5 --benchmark_color=false || status=1

state="$(mktemp -d)"
site_pid=""
stop_site() {
  [ -n "$site_pid" ] && kill "$site_pid" 2>/dev/null || true
  rm -rf "$state"
}
trap stop_site EXIT

echo
python3 "$root/tests/sites/test_certificates.py" "$state/certs"
python3 "$root/tests/sites/trust_store.py" "$state/certs/ca.pem" -- \
  "$build/bench/client_bench" "$state/certs" --benchmark_repetitions=5 --benchmark_color=false || status=1
python3 "$root/tests/sites/recording_site.py" "$state/port" &
site_pid=$!
for _ in $(seq 100); do [ -s "$state/port" ] && break; sleep 0.05; done
site="http://127.0.0.1:$(cat "$state/port")"

echo
echo "Event gaps, Linux:"
"$build/bench/http_gaps" "$site" || status=1
"$build/bench/run_gaps" "$site" || status=1

export KEVRA_WINEPREFIX="$build_win/wineprefix"
if [ ! -d "$KEVRA_WINEPREFIX" ]; then
  "$root/cmake/wine-prefix.sh" || true
fi
echo
echo "Event gaps, Windows build under Wine:"
"$root/cmake/wine-run.sh" "$build_win/bench/http_gaps.exe" "$site" || status=1
"$root/cmake/wine-run.sh" "$build_win/bench/run_gaps.exe" "$site" || status=1
exit "$status"
