/*
 * Reads the fake LRCLIB's ports once from the file KEVRA_TEST_SITES names, then drives the fake
 * through its control paths on the plain port. setup_lrclib resets the fake, the fake logs each
 * /api request after that, and lrclib_requests reads the log back as tab-separated lines.
 * lrclib_handshakes asks for one port's handshake count.
 */
#include "fake_lrclib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "http/http_request.h"

namespace kevra::testing {

namespace {

// The file holds whitespace-separated name and port pairs. An unknown name is skipped, a repeated
// name overwrites the earlier port, and a missing name stays 0. Reading ends at the first pair
// whose port is not a number.
LrclibPorts read_ports()
{
    LrclibPorts ports;
    const std::map<std::string, int32_t LrclibPorts::*> names = {
        {"lrclib", &LrclibPorts::plain},
        {"lrclib_tls", &LrclibPorts::tls},
        {"lrclib_wrong_name", &LrclibPorts::wrong_name},
        {"lrclib_expired", &LrclibPorts::expired},
        {"lrclib_unknown_ca", &LrclibPorts::unknown_ca},
        {"closed", &LrclibPorts::closed},
    };
    const char* file = std::getenv("KEVRA_TEST_SITES");
    // Without the variable, an empty path is opened, which fails, so every port stays 0.
    std::ifstream in(file == nullptr ? "" : file);
    std::string name;
    int32_t port = 0;
    while (in >> name >> port) {
        if (const auto found = names.find(name); found != names.end()) {
            ports.*(found->second) = port;
        }
    }
    return ports;
}

// The control requests go over plain http, by the exchange of the original sites, so
// that the lookup's own client is never what sets up its test.
Text control(std::string_view path, const std::string& body = {})
{
    Text headers;
    Text response_headers;
    const Text url = concat_text("http://127.0.0.1:", number_to_text(lrclib_ports().plain), path);
    return http_request_text(url, body.empty() ? "" : "POST", "", headers, Text(body), response_headers);
}

}  // namespace

const LrclibPorts& lrclib_ports()
{
    // The ports are read once per process but checked on every call, so each test that needs them
    // fails when the plain port is missing.
    static const LrclibPorts ports = read_ports();
    EXPECT_NE(ports.plain, 0) << "no fake LRCLIB in the file KEVRA_TEST_SITES names; ctest starts it";
    return ports;
}

Text lrclib_url(int32_t port)
{
    // Only the plain port gets http; every other value, the closed port included, gets https on
    // localhost.
    if (port == lrclib_ports().plain) {
        return concat_text("http://127.0.0.1:", number_to_text(port));
    }
    return concat_text("https://localhost:", number_to_text(port));
}

void setup_lrclib(std::string_view settings)
{
    ASSERT_EQ(control("/_setup", std::string(settings)), Text("ok"));
}

std::vector<LrclibRequest> lrclib_requests()
{
    std::vector<LrclibRequest> requests;
    std::istringstream lines(control("/_requests").str());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        LrclibRequest request;
        // A line with fewer than three fields leaves the remaining fields empty.
        std::getline(fields, request.target, '\t');
        std::getline(fields, request.user_agent, '\t');
        std::getline(fields, request.lrclib_client, '\t');
        requests.push_back(std::move(request));
    }
    return requests;
}

int lrclib_handshakes(std::string_view port_name)
{
    return std::stoi(control(concat_text("/handshakes?port=", port_name)).str());
}

}  // namespace kevra::testing
