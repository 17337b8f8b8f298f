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
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "fastest_runs.h"
#include "http/client.h"
#include "lookup/lrclib.h"
#include "lookup/lrclib_requests.h"
#include "tls_loopback_server.h"

namespace kevra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSongs = 1000;
// The synced lyric of the server's record: 60 lines.
constexpr int32_t kLyricLines = 60;

std::unique_ptr<bench::TlsLoopbackServer> server;
// A song as a tag gives it: Chinese names, so that the conversion and encoding of the
// names are measured too (晴天 and 周杰伦 in GBK).
const LrclibQuery kSong{"\xC7\xE7\xCC\xEC", "\xD6\xDC\xBD\xDC\xC2\xD7", 233};

// The fastest wall-clock time of one song and the most handshakes of one run, by
// benchmark.
std::map<std::string, double> fastest_song_us;
std::map<std::string, int> most_handshakes;

template <typename Lookup>
void time_songs(benchmark::State& state, const std::string& name, Lookup look_up)
{
    const int handshakes_before = server->handshakes();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        look_up();
    }
    const double each = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    const auto [it, added] = fastest_song_us.emplace(name, each);
    it->second = std::min(it->second, each);
    int& handshakes = most_handshakes[name];
    handshakes = std::max(handshakes, server->handshakes() - handshakes_before);
}

void lrclib_lookups(benchmark::State& state)
{
    const Text service(server->url(""));
    http::Client client(lrclib_client_name());
    time_songs(state, "lookup_lrclib", [&] {
        const LyricAnswer answer = lookup_lrclib(kSong, client, service);
        if (answer.site_failed || std::ranges::count(answer.lyric.view(), '\n') != kLyricLines) {
            state.SkipWithError("the lyric did not arrive whole");
        }
    });
}

size_t append_to(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void plain_curl_gets(benchmark::State& state)
{
    const std::string url(lrclib_get_url(kSong, Text(server->url(""))).view());
    const std::string name(lrclib_client_name().view());
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, ("Lrclib-Client: " + name).c_str());
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, name.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &append_to);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    time_songs(state, "plain libcurl", [&] {
        body.clear();
        if (curl_easy_perform(curl) != CURLE_OK || static_cast<int64_t>(body.size()) != bench::kServicePageSize) {
            state.SkipWithError("the record did not arrive whole");
        }
    });
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
}

BENCHMARK(lrclib_lookups)->Iterations(kSongs)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_curl_gets)->Iterations(kSongs)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lrclib_bench CERT_DIR [benchmark options]\n");
        return 2;
    }
    const std::string certs = argv[1];
    kevra::server = std::make_unique<kevra::bench::TlsLoopbackServer>(certs + "/good.pem", certs + "/good.key");
    if (!kevra::server->ready()) {
        std::fprintf(stderr, "lrclib_bench: no certificate in %s\n", certs.c_str());
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    kevra::bench::FastestRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto real = [](const char* name) {
        const auto found = kevra::fastest_song_us.find(name);
        return found == kevra::fastest_song_us.end() ? std::nan("") : found->second;
    };
    std::printf("\n1,000 LRCLIB lookups of an 8 KiB record, one connection kept, wall clock (fastest runs): "
                "lookup_lrclib %.0f us, plain libcurl GET %.0f us each\n",
                real("lookup_lrclib"), real("plain libcurl"));
    bool met = kevra::bench::print_ratio("lookup_lrclib / plain libcurl, wall clock",
                                         real("lookup_lrclib") / real("plain libcurl"), 1.3);
    const char* songs = "/iterations:1000/real_time";
    std::printf("%-48s %6.2f\n", "lookup_lrclib / plain libcurl, CPU",
                reporter.time(std::string("lrclib_lookups") + songs) /
                    reporter.time(std::string("plain_curl_gets") + songs));
    std::printf("TLS handshakes of one run of 1,000 songs (most): lookup_lrclib %d, plain libcurl %d\n",
                kevra::most_handshakes["lookup_lrclib"], kevra::most_handshakes["plain libcurl"]);
    met = kevra::bench::print_ratio("lookup_lrclib's handshakes per 100 songs",
                                    kevra::most_handshakes["lookup_lrclib"] / 10.0, 2) &&
          met;
    kevra::server.reset();
    return met ? 0 : 1;
}
