#pragma once
// The fake LRCLIB of tests/sites/lrclib_service.py, which the test fixture started on
// 127.0.0.1: its ports, its records and faults, and the requests it received.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace kevra::testing {

struct LrclibPorts {
    int32_t plain = 0;
    // https with a certificate from the test CA, one for another name, an expired one
    // and one from a CA nobody trusts.
    int32_t tls = 0;
    int32_t wrong_name = 0;
    int32_t expired = 0;
    int32_t unknown_ca = 0;
    // A port of 127.0.0.1 that nothing listens on.
    int32_t closed = 0;
};

// Fails the current test when the file KEVRA_TEST_SITES names lists no fake LRCLIB.
const LrclibPorts& lrclib_ports();

// The service's address on port: "https://localhost:PORT" for the https ports (WinINet
// under Wine matches only a certificate's names, never its addresses), else
// "http://127.0.0.1:PORT".
Text lrclib_url(int32_t port);

// Hands the fake its settings, a JSON object as lrclib_service.py's /_setup takes it
// (UTF-8), and forgets the requests so far.
void setup_lrclib(std::string_view settings);

// One /api request the fake received: its target as it arrived and two header values.
struct LrclibRequest {
    std::string target;
    std::string user_agent;
    std::string lrclib_client;
};

// The /api requests since the last setup_lrclib, in order.
std::vector<LrclibRequest> lrclib_requests();

// How many TLS handshakes the port of that name ("lrclib_tls", ...) has made so far.
int lrclib_handshakes(std::string_view port_name);

}  // namespace kevra::testing
