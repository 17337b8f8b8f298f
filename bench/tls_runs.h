#pragma once
// Shared by the benchmarks that time requests to the local HTTPS server
// (tls_loopback_server.h): the server, each run's wall-clock time per request and the
// TLS handshakes it made, the plain libcurl loop they are held against, and the report
// of both goals.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fastest_runs.h"
#include "tls_loopback_server.h"

namespace kevra::bench {

class TlsRuns {
public:
    // Starts the server with the certificate in the folder that the command line names
    // (its first argument after the benchmark options); null, with the usage printed,
    // when it cannot.
    static std::unique_ptr<TlsRuns> start(int argc, char** argv, const char* program);

    TlsLoopbackServer& server() { return server_; }

    // Times every iteration of state as one call of request, under name.
    void time(benchmark::State& state, const std::string& name, const std::function<void()>& request);

    // GETs url again and again through one easy handle, which keeps its connection, with
    // the header lines (may be empty) and user agent (empty for libcurl's own); check
    // gets each body, or nullptr after a failure.
    void time_plain_curl(benchmark::State& state, const std::string& url, const std::vector<std::string>& headers,
                         const std::string& user_agent, const std::function<void(const std::string*)>& check);

    // Prints the wall-clock and CPU ratios of the measured run to the plain one (named
    // by their benchmark functions in reporter) and the measured run's handshakes per
    // 100 requests; true when both goals are met (1.3 and 2).
    bool report(const FastestRuns& reporter, const char* what, const std::string& measured,
                const std::string& measured_function, int requests);

private:
    explicit TlsRuns(const std::string& certificates);

    TlsLoopbackServer server_;
    // The fastest wall-clock time of one request and the most handshakes of one run,
    // by name.
    std::map<std::string, double> fastest_us_;
    std::map<std::string, int> most_handshakes_;
};

// The name under which time_plain_curl's runs are kept, and its benchmark function's.
inline constexpr char kPlainCurl[] = "plain libcurl";
inline constexpr char kPlainCurlFunction[] = "plain_curl_gets";

}  // namespace kevra::bench
