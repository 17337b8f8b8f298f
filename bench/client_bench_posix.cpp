// Speed of the Client against a local HTTPS server (tls_loopback_server.h) that the
// certificates of tests/sites/test_certificates.py identify, trusted through the
// system store (run-http.sh starts this program through tests/sites/trust_store.py):
// - 1,000 sequential GETs of an 8 KiB page through one Client against a plain libcurl
//   loop making the same GETs through one easy handle, which keeps its connection:
//   goal at most 1.3 times the wall-clock time; the CPU time ratio is printed beside
//   it.
// - the TLS handshakes each run made, counted at the server: goal at most 2 per 100
//   GETs.
// Both verify the server's certificate. Exits with 1 when a goal is missed.
//
// Usage: client_bench CERT_DIR [benchmark options]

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
#include "tls_loopback_server.h"

namespace kevra {
namespace {

using bench::kServicePageSize;
using Clock = std::chrono::steady_clock;

constexpr int kGets = 1000;

std::unique_ptr<bench::TlsLoopbackServer> server;

// The fastest wall-clock time of one GET and the most handshakes of one run, by
// benchmark.
std::map<std::string, double> fastest_get_us;
std::map<std::string, int> most_handshakes;

void check_size(benchmark::State& state, int64_t got)
{
    if (got != kServicePageSize) {
        state.SkipWithError("the page did not arrive whole");
    }
}

template <typename Get>
void time_gets(benchmark::State& state, const std::string& name, Get get_page)
{
    const int handshakes_before = server->handshakes();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        get_page();
    }
    const double each = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    const auto [it, added] = fastest_get_us.emplace(name, each);
    it->second = std::min(it->second, each);
    int& handshakes = most_handshakes[name];
    handshakes = std::max(handshakes, server->handshakes() - handshakes_before);
}

void client_gets(benchmark::State& state)
{
    const Text url(server->url("/page"));
    http::Client client("Kevra/bench");
    time_gets(state, "Client", [&] {
        const http::Response response = client.get(url, "", int64_t{4} << 20);
        check_size(state, response.outcome == http::Outcome::Answered ? response.body.length() : -1);
    });
}

size_t append_to(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void plain_curl_gets(benchmark::State& state)
{
    const std::string url = server->url("/page");
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &append_to);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    time_gets(state, "plain libcurl", [&] {
        body.clear();
        const bool done = curl_easy_perform(curl) == CURLE_OK;
        check_size(state, done ? static_cast<int64_t>(body.size()) : -1);
    });
    curl_easy_cleanup(curl);
}

BENCHMARK(client_gets)->Iterations(kGets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_curl_gets)->Iterations(kGets)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: client_bench CERT_DIR [benchmark options]\n");
        return 2;
    }
    const std::string certs = argv[1];
    kevra::server = std::make_unique<kevra::bench::TlsLoopbackServer>(certs + "/good.pem", certs + "/good.key");
    if (!kevra::server->ready()) {
        std::fprintf(stderr, "client_bench: no certificate in %s\n", certs.c_str());
        return 2;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    kevra::bench::FastestRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto real = [](const char* name) {
        const auto found = kevra::fastest_get_us.find(name);
        return found == kevra::fastest_get_us.end() ? std::nan("") : found->second;
    };
    std::printf("\n1,000 HTTPS GETs of an 8 KiB page, one connection kept, wall clock (fastest runs): Client %.0f us, "
                "plain libcurl %.0f us each\n",
                real("Client"), real("plain libcurl"));
    bool met = kevra::bench::print_ratio("Client / plain libcurl, wall clock", real("Client") / real("plain libcurl"),
                                         1.3);
    const char* gets = "/iterations:1000/real_time";
    std::printf("%-48s %6.2f\n", "Client / plain libcurl, CPU",
                reporter.time(std::string("client_gets") + gets) /
                    reporter.time(std::string("plain_curl_gets") + gets));
    std::printf("TLS handshakes of one run of 1,000 GETs (most): Client %d, plain libcurl %d\n",
                kevra::most_handshakes["Client"], kevra::most_handshakes["plain libcurl"]);
    met = kevra::bench::print_ratio("Client's handshakes per 100 GETs", kevra::most_handshakes["Client"] / 10.0, 2) &&
          met;
    kevra::server.reset();
    return met ? 0 : 1;
}
