// Speed and footprint of http_request against a local server (loopback_server.h):
// - 1,000 sequential GETs of a 50 KiB page against a plain libcurl easy-handle loop
//   doing the same (a new handle, so a new connection, for every page, as
//   http_request never reuses one): goal at most 1.3 times the wall-clock time; the
//   CPU time ratio is printed beside it. A bare socket loop shows how fast the server
//   itself is.
// - the peak memory of the process while a 100 MiB body arrives: goal at most 2.5
//   times the body.
// (How live the window stays while the network is slow, http_gaps.cpp measures on
// both platforms.)
// Exits with 1 when a goal is missed.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "fastest_runs.h"
#include "http/http_request.h"
#include "loopback_server.h"

namespace kevra {
namespace {

using bench::kHugeSize;
using bench::kPageSize;
using Clock = std::chrono::steady_clock;

constexpr int kGets = 1000;

bench::LoopbackServer& server()
{
    static bench::LoopbackServer loopback;
    return loopback;
}

ByteSet get(const std::string& url)
{
    Text headers;
    Text response_headers;
    return http_request(Text(url), "", "", headers, "", response_headers);
}

void check_size(benchmark::State& state, int64_t got, int64_t expected)
{
    if (got != expected) {
        state.SkipWithError("the body did not arrive whole");
    }
}

// The fastest wall-clock time of one GET over the repetitions, by benchmark: the goal
// is about how long the program waits, which CPU time alone would not show.
std::map<std::string, double> fastest_get_us;

template <typename Get>
void time_gets(benchmark::State& state, const std::string& name, Get get_page)
{
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        get_page();
    }
    const double each = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    const auto [it, added] = fastest_get_us.emplace(name, each);
    it->second = std::min(it->second, each);
}

void http_request_gets(benchmark::State& state)
{
    const std::string url = server().url("/page");
    time_gets(state, "http_request", [&] { check_size(state, get(url).length(), kPageSize); });
}

size_t append_to(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void plain_curl_gets(benchmark::State& state)
{
    const std::string url = server().url("/page");
    time_gets(state, "plain libcurl", [&] {
        std::string body;
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &append_to);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        check_size(state, static_cast<int64_t>(body.size()), kPageSize);
    });
}

void socket_gets(benchmark::State& state)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(server().port()));
    const std::string request = "GET /page HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::string response(2 * kPageSize, '\0');
    time_gets(state, "bare socket", [&] {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
        int64_t total = 0;
        for (ssize_t got = 1; got > 0; total += got) {
            got = std::max<ssize_t>(::recv(s, response.data(), response.size(), 0), 0);
        }
        ::close(s);
        benchmark::DoNotOptimize(total);
    });
}

int64_t status_kib(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::stoll(line.substr(field.size() + 1));
        }
    }
    return -1;
}

double worst_peak_ratio = 0;

void huge_body(benchmark::State& state)
{
    const std::string url = server().url("/huge");
    for (auto _ : state) {
        // Starts the peak afresh at the present size of the process.
        std::ofstream("/proc/self/clear_refs") << "5";
        const ByteSet body = get(url);
        check_size(state, body.length(), kHugeSize);
        const double peak = static_cast<double>(status_kib("VmHWM")) * 1024;
        worst_peak_ratio = std::max(worst_peak_ratio, peak / static_cast<double>(kHugeSize));
        state.counters["peak_MiB"] = peak / (1024 * 1024);
    }
}

BENCHMARK(http_request_gets)->Iterations(kGets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_curl_gets)->Iterations(kGets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(socket_gets)->Iterations(kGets)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(huge_body)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    kevra::bench::FastestRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto real = [](const char* name) {
        const auto found = kevra::fastest_get_us.find(name);
        return found == kevra::fastest_get_us.end() ? std::nan("") : found->second;
    };
    std::printf("\n1,000 GETs of a 50 KiB page, wall clock (fastest runs): http_request %.0f us, plain libcurl "
                "%.0f us, bare socket %.0f us each\n",
                real("http_request"), real("plain libcurl"), real("bare socket"));
    bool met = kevra::bench::print_ratio("http_request / plain libcurl, wall clock",
                                         real("http_request") / real("plain libcurl"), 1.3);
    const char* gets = "/iterations:1000/real_time";
    std::printf("%-48s %6.2f\n", "http_request / plain libcurl, CPU",
                reporter.time(std::string("http_request_gets") + gets) /
                    reporter.time(std::string("plain_curl_gets") + gets));
    std::printf("\nA 100 MiB body (worst run):\n");
    met = kevra::bench::print_ratio("peak memory of the process / body", kevra::worst_peak_ratio, 2.5) && met;
    return met ? 0 : 1;
}
