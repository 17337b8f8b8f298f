/*
 * Times requests to the loopback server and holds them against plain libcurl. start checks the
 * command line, builds the server from good.pem and good.key in the named folder, and initializes
 * libcurl globally. time clocks a whole benchmark loop, divides it by its iterations, and keeps,
 * by name, the fastest time per request and the most handshakes of a run. time_plain_curl reuses
 * one easy handle across iterations, and report turns the kept numbers into ratios against the
 * plain run.
 */
#include "tls_runs.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kevra::bench {

namespace {

using Clock = std::chrono::steady_clock;

// libcurl's write callback: it appends each piece to the body string, and returning the full size
// tells libcurl that every byte was taken.
size_t append_to(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

}  // namespace

std::unique_ptr<TlsRuns> TlsRuns::start(int argc, char** argv, const char* program)
{
    // Exactly one argument, the certificate folder, must be left beside the program name.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CERT_DIR [benchmark options]\n", program);
        return nullptr;
    }
    std::unique_ptr<TlsRuns> runs(new TlsRuns(argv[1]));
    if (!runs->server_.ready()) {
        std::fprintf(stderr, "%s: no certificate in %s\n", program, argv[1]);
        return nullptr;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return runs;
}

TlsRuns::TlsRuns(const std::string& certificates)
    : server_(certificates + "/good.pem", certificates + "/good.key")
{
}

void TlsRuns::time(benchmark::State& state, const std::string& name, const std::function<void()>& request)
{
    // The server's count only grows, so this run's handshakes are the difference taken after the
    // loop.
    const int handshakes_before = server_.handshakes();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        request();
    }
    // For example, 500 iterations in 100,000 us give 200 us per request.
    const double each = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    // emplace leaves a name's earlier value in place, so min keeps the fastest of repeated runs.
    const auto [it, added] = fastest_us_.emplace(name, each);
    it->second = std::min(it->second, each);
    // operator[] starts a new name at zero, so max keeps the most handshakes seen.
    int& handshakes = most_handshakes_[name];
    handshakes = std::max(handshakes, server_.handshakes() - handshakes_before);
}

void TlsRuns::time_plain_curl(benchmark::State& state, const std::string& url, const std::vector<std::string>& headers,
                              const std::string& user_agent, const std::function<void(const std::string*)>& check)
{
    CURL* curl = curl_easy_init();
    curl_slist* header_lines = nullptr;
    for (const std::string& line : headers) {
        header_lines = curl_slist_append(header_lines, line.c_str());
    }
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (!user_agent.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, header_lines);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &append_to);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    time(state, kPlainCurl, [&] {
        // Cleared so that check sees only this response's body.
        body.clear();
        check(curl_easy_perform(curl) == CURLE_OK ? &body : nullptr);
    });
    curl_easy_cleanup(curl);
    // Freed after the cleanup, because the handle holds a pointer to these header lines until
    // then.
    curl_slist_free_all(header_lines);
}

bool TlsRuns::report(const FastestRuns& reporter, const char* what, const std::string& measured,
                     const std::string& measured_function, int requests)
{
    const auto fastest = [this](const std::string& name) {
        const auto found = fastest_us_.find(name);
        // NaN when the name was never timed, so its ratio prints as NaN.
        return found == fastest_us_.end() ? std::nan("") : found->second;
    };
    std::printf("\n%d %s, one connection kept, wall clock (fastest runs): %s %.0f us, %s %.0f us each\n", requests,
                what, measured.c_str(), fastest(measured), kPlainCurl, fastest(kPlainCurl));
    bool met = print_ratio((measured + " / plain libcurl, wall clock").c_str(),
                           fastest(measured) / fastest(kPlainCurl), 1.3);
    // The suffix matches the benchmark names that Google Benchmark gives a run with fixed
    // iterations and real time.
    const std::string run = "/iterations:" + std::to_string(requests) + "/real_time";
    std::printf("%-48s %6.2f\n", (measured + " / plain libcurl, CPU").c_str(),
                reporter.time(measured_function + run) / reporter.time(kPlainCurlFunction + run));
    std::printf("TLS handshakes of one run of %d requests (most): %s %d, %s %d\n", requests, measured.c_str(),
                most_handshakes_[measured], kPlainCurl, most_handshakes_[kPlainCurl]);
    // For example, 2 handshakes in 1,000 requests give 0.2, well under the goal of 2; print_ratio
    // comes first so it prints even when met is already false.
    met = print_ratio((measured + "'s handshakes per 100 requests").c_str(),
                      most_handshakes_[measured] * 100.0 / requests, 2) &&
          met;
    return met;
}

}  // namespace kevra::bench
