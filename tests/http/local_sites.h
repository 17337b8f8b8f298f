#pragma once
// The servers that the http_sites fixture started on 127.0.0.1 (tests/sites/), found
// through the file that KEVRA_TEST_SITES names.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"

namespace kevra::testing {

struct LocalSites {
    int32_t site = 0;    // the recording site
    int32_t proxy = 0;   // tinyproxy
    int32_t closed = 0;  // a port nothing listens on
    // The web service: plain http, and https with a certificate from the test CA, one
    // for another name, an expired one and one from a CA nobody trusts.
    int32_t service = 0;
    int32_t service_tls = 0;
    int32_t service_wrong_name = 0;
    int32_t service_expired = 0;
    int32_t service_unknown_ca = 0;
};

// Fails the current test when the file cannot be read.
const LocalSites& local_sites();

// "http://" + host + ":" + port + path_and_query.
Text site_url(std::string_view path_and_query, std::string_view host = "127.0.0.1");
// scheme + "://" + host + ":" + port + path_and_query, for the web service's ports.
Text service_url(std::string_view scheme, int32_t port, std::string_view path_and_query,
                 std::string_view host = "127.0.0.1");
// bytes with every byte but letters, digits and "-._~" as %XX, for query values.
std::string query_escape(std::string_view bytes);
// How many requests the recording site received so far hold marker in their request
// line.
int site_requests(std::string_view marker);
bool site_received(std::string_view marker);

}  // namespace kevra::testing
