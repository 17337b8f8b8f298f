// Speed of the LRCLIB lookup against a local HTTPS server (tls_loopback_server.h) that
// answers every /api/get with an 8 KiB record holding a synced lyric, its certificate
// from tests/sites/test_certificates.py, trusted through the system store (run-lrclib.sh
// starts this program through tests/sites/trust_store.py):
// - 1,000 lookups through lookup_lrclib and one Client against a plain libcurl loop
//   making the same GETs (same address and header lines) through one easy handle,
//   which keeps its connection: goal at most 1.3 times the wall-clock time; the CPU
//   time ratio is printed beside it. The lookup also reads the JSON and picks the
//   lyric, which the plain loop does not.
// - the TLS handshakes each run made, counted at the server: goal at most 2 per 100
//   songs.
// Both verify the server's certificate. Exits with 1 when a goal is missed.
//
// Usage: lrclib_bench CERT_DIR [benchmark options]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "fastest_runs.h"
#include "http/client.h"
#include "lookup/lrclib.h"
#include "lookup/lrclib_requests.h"
#include "tls_runs.h"

namespace kevra {
namespace {

constexpr int kSongs = 1000;
// The synced lyric of the server's record: 60 lines.
constexpr int32_t kLyricLines = 60;

std::unique_ptr<bench::TlsRuns> runs;
// A song as a tag gives it: Chinese names, so that the conversion and encoding of the
// names are measured too (晴天 and 周杰伦 in GBK).
const LrclibQuery kSong{"\xC7\xE7\xCC\xEC", "\xD6\xDC\xBD\xDC\xC2\xD7", 233};

void lrclib_lookups(benchmark::State& state)
{
    const Text service(runs->server().url(""));
    http::Client client(lrclib_client_name());
    runs->time(state, "lookup_lrclib", [&] {
        const LyricAnswer answer = lookup_lrclib(kSong, client, service);
        if (answer.site_failed || std::ranges::count(answer.lyric.view(), '\n') != kLyricLines) {
            state.SkipWithError("the lyric did not arrive whole");
        }
    });
}

void plain_curl_gets(benchmark::State& state)
{
    const std::string name(lrclib_client_name().view());
    const std::string url(lrclib_get_url(kSong, Text(runs->server().url(""))).view());
    runs->time_plain_curl(state, url, {"Lrclib-Client: " + name}, name, [&](const std::string* body) {
        if (!body || static_cast<int64_t>(body->size()) != bench::kServicePageSize) {
            state.SkipWithError("the record did not arrive whole");
        }
    });
}

BENCHMARK(lrclib_lookups)->Iterations(kSongs)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_curl_gets)->Iterations(kSongs)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    kevra::runs = kevra::bench::TlsRuns::start(argc, argv, "lrclib_bench");
    if (!kevra::runs) {
        return 2;
    }
    kevra::bench::FastestRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool met = kevra::runs->report(reporter, "LRCLIB lookups of an 8 KiB record", "lookup_lrclib",
                                         "lrclib_lookups", kevra::kSongs);
    kevra::runs.reset();
    return met ? 0 : 1;
}
