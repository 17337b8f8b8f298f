#!/usr/bin/env bash
# Builds the LRCLIB benchmarks in Release and prints their figures; exits with 1 when
# a goal is missed. Usage: bench/run-lrclib.sh [build-dir]
# (default build/bench; the Windows build goes to build-dir-win64; JOBS sets the
# builds' parallel jobs). Needs root: the test CA is trusted through the system store
# in a mount namespace of the programs' own (tests/sites/trust_store.py).
#
# lrclib_bench: 1,000 lookups through lookup_lrclib against a plain libcurl loop making
# the same HTTPS GETs with its connection kept (goal: at most 1.3 times the time), and
# the TLS handshakes of each, at a local C++ TLS server that sets no pace of its own.
# lrclib_songs: 1,000 songs, half of them found by the search after a 404, against the
# fake LRCLIB of tests/sites/, natively and, built for Windows, under Wine; the fake
# counts the TLS handshakes (goal: at most 2 per 100 songs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
build_win="$build-win64"
jobs="${JOBS:-$(nproc)}"
songs=1000

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target lrclib_bench lrclib_songs
cmake -S "$root" -B "$build_win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEVRA_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" >/dev/null
cmake --build "$build_win" -j "$jobs" --target lrclib_songs

state="$(mktemp -d)"
fake_pid=""
stop_fake() {
  [ -n "$fake_pid" ] && kill "$fake_pid" 2>/dev/null || true
  rm -rf "$state"
}
trap stop_fake EXIT

status=0
python3 "$root/tests/sites/test_certificates.py" "$state/certs"
# Repetitions, interleaved at random so that a busy spell of the machine hits both
# benchmarks alike, let the program keep each one's fastest run.
python3 "$root/tests/sites/trust_store.py" "$state/certs/ca.pem" -- \
  "$build/bench/lrclib_bench" "$state/certs" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true --benchmark_color=false || status=1

# The fake's records: "Song N" found by /api/get, "Other N (Live)" by the search for "Other N".
python3 - "$state/records.json" <<'PY'
import json, sys
lyric = "".join(f"[00:{10 + line % 50}.00]a line of the song\n" for line in range(60))
records = []
for n in range(50):
    for title in (f"Song {n}", f"Other {n} (Live)"):
        records.append({"id": len(records) + 1, "trackName": title, "artistName": "Singer", "albumName": "Album",
                        "duration": 200.0, "instrumental": False, "plainLyrics": None, "syncedLyrics": lyric})
json.dump(records, open(sys.argv[1], "w"))
PY
python3 "$root/tests/sites/lrclib_service.py" --certs "$state/certs" --port-file "$state/ports" \
  --records "$state/records.json" &
fake_pid=$!
for _ in $(seq 200); do [ -s "$state/ports" ] && break; sleep 0.05; done
port() { awk -v name="$1" '$1 == name { print $2 }' "$state/ports"; }
control="http://127.0.0.1:$(port lrclib)"
service="https://localhost:$(port lrclib_tls)"
handshakes() { curl -s "$control/handshakes?port=lrclib_tls"; }

# One run: the program and its arguments after the label; prints the handshakes per
# 100 songs against the goal.
run_songs() {
  local label="$1"
  shift
  local before after
  before="$(handshakes)"
  echo
  echo "$label:"
  python3 "$root/tests/sites/trust_store.py" "$state/certs/ca.pem" -- "$@" "$service" "$songs" || status=1
  after="$(handshakes)"
  awk -v made="$((after - before))" -v songs="$songs" 'BEGIN {
    per = 100 * made / songs
    printf "TLS handshakes at the fake LRCLIB: %d for %d songs, %.2f per 100 (goal <= 2)%s\n",
           made, songs, per, per <= 2 ? "" : "  MISSED"
    exit per <= 2 ? 0 : 1 }' || status=1
}

run_songs "Songs at the fake LRCLIB, Linux" "$build/bench/lrclib_songs"
export KEVRA_WINEPREFIX="$build_win/wineprefix"
if [ ! -d "$KEVRA_WINEPREFIX" ]; then
  "$root/cmake/wine-prefix.sh" || true
fi
run_songs "Songs at the fake LRCLIB, Windows build under Wine" "$root/cmake/wine-run.sh" \
  "$build_win/bench/lrclib_songs.exe"
exit "$status"
