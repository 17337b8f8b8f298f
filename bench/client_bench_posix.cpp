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

#include <memory>
#include <string>

#include "fastest_runs.h"
#include "http/client.h"
#include "tls_runs.h"

namespace kevra {
namespace {

constexpr int kGets = 1000;

std::unique_ptr<bench::TlsRuns> runs;

void check_size(benchmark::State& state, int64_t got)
{
    if (got != bench::kServicePageSize) {
        state.SkipWithError("the page did not arrive whole");
    }
}

void client_gets(benchmark::State& state)
{
    const Text url(runs->server().url("/page"));
    http::Client client("Kevra/bench");
    runs->time(state, "Client", [&] {
        const http::Response response = client.get(url, "", int64_t{4} << 20);
        check_size(state, response.outcome == http::Outcome::Answered ? response.body.length() : -1);
    });
}

void plain_curl_gets(benchmark::State& state)
{
    runs->time_plain_curl(state, runs->server().url("/page"), {}, "", [&](const std::string* body) {
        check_size(state, body ? static_cast<int64_t>(body->size()) : -1);
    });
}

BENCHMARK(client_gets)->Iterations(kGets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_curl_gets)->Iterations(kGets)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    kevra::runs = kevra::bench::TlsRuns::start(argc, argv, "client_bench");
    if (!kevra::runs) {
        return 2;
    }
    kevra::bench::FastestRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool met = kevra::runs->report(reporter, "HTTPS GETs of an 8 KiB page", "Client", "client_gets", kevra::kGets);
    kevra::runs.reset();
    return met ? 0 : 1;
}
