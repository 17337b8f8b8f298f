#pragma once
// A transport in memory, so that the exchange's rules (redirects, cookies, limits,
// outcomes) are tested without sockets: a MemoryWeb holds the answer of each address,
// records every request its transports send and keeps their cookie store. The socket
// tests beside these prove the whole path over the platform's transport.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/abandon.h"
#include "core/text.h"
#include "http/plain_exchange.h"
#include "http/transport.h"

namespace kevra::testing {

// How an answer's body ends after its bytes.
enum class Ending {
    Whole,      // as the response framed it
    Reset,      // the connection is lost: reads end, the body is not complete
    TimeLimit,  // a time limit passes: the next read gives up
    Abandoned,  // the run abandons the waits: the web raises its flag, and reads wait on
};

struct MemoryAnswer {
    // Empty: no response comes (nothing listens, or the time limit passes first).
    std::string header_block;
    std::string body;
    Ending ending = Ending::Whole;
    // The Content-Length the response announced, -1 for none.
    int64_t announced = -1;
};

struct SentRequest {
    Text proxy;
    Text user_agent;
    http::WebAddress address;
    Text verb;
    Text headers;
    Text body;
    // The Cookie line's value the platform would add: the host's stored cookies as
    // "name=data" joined by "; ".
    Text cookies;
};

struct StoredCookie {
    Text url;
    Text name;
    Text data;
};

class MemoryWeb {
public:
    // The answer to every request for address: origin (scheme, host, and a port other
    // than the default) and path, as a WebAddress puts them together.
    void answer(const std::string& address, MemoryAnswer answer);
    // A redirect from address to location with that status, and the header lines given.
    void redirect(const std::string& address, int status, const std::string& location,
                  const std::string& more_lines = "");

    // A new transport that serves this web.
    std::unique_ptr<Transport> transport();
    TransportMaker maker();

    // What went on: every request sent, in order; every cookie stored, in order; how
    // many transports were made and root handles opened.
    std::vector<SentRequest> sent;
    std::vector<StoredCookie> stored;
    int transports = 0;
    int roots = 0;

    // Opening fails: every root handle, or the requests for these addresses.
    bool refuse_roots = false;
    std::vector<std::string> refuse_requests;

    // Raised by an answer that ends Abandoned, and by the first cookie stored when
    // abandon_at_cookie is set; a test watches it (core/abandon.h).
    AbandonFlag abandon{false};
    bool abandon_at_cookie = false;

private:
    friend class MemoryTransport;
    std::map<std::string, MemoryAnswer> answers_;
};

// A header block: the status line of status, the lines given (each ending "\r\n"),
// then the empty line.
std::string block(int status, const std::string& lines = "");

}  // namespace kevra::testing
