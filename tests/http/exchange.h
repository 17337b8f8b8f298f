#pragma once
// One http_request against the local sites, with what it sent and received, and the
// small helpers the exchange tests share.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "core/text.h"

namespace kevra::testing {

struct Exchange {
    ByteSet body;
    Text headers;
    Text response_headers;

    // What the /echo pages of the recording site give back: the request as it came.
    std::string_view sent() const { return body.view(); }
};

Exchange request(const Text& url, const Text& method = "", const Text& headers = "", const Text& body = "",
                 const Text& proxy = "");

// A /respond address of the recording site that answers with these header lines.
Text responding_with(std::initializer_list<std::string_view> header_lines, std::string_view more_query = "",
                     std::string_view host = "127.0.0.1");

// The Cookie line the site sees on the next request to host, empty when none came.
std::string next_cookie_line(std::string_view host = "127.0.0.1");

// What http_request gives when it sent nothing: 255 zero bytes.
ByteSet failure_value();

// Counts the calls of process_events while it is installed, and those that ran on
// another thread than the one that installed it.
class EventCounter {
public:
    EventCounter();
    ~EventCounter();
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int calls() const;
    int calls_off_thread() const;
};

}  // namespace kevra::testing
