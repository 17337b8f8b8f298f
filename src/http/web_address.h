#pragma once
// The parts of an "http://" or "https://" address that a Client connects to and asks
// for. Unlike the address parts of url.h, which keep the plain-HTTP exchange's own
// reading, this one knows both schemes and their default ports, and refuses what is
// not safe to send: a host of anything but letters, digits, "-" and ".", a port
// outside 1 to 65535, a blank or control byte anywhere (a line break in the path
// would start a header line of its own). No user information, no IPv6 literal.

#include <cstdint>
#include <optional>

#include "core/text.h"

namespace kevra::http {

struct WebAddress {
    bool secure = false;  // "https://"
    Text host;            // in lower case
    int32_t port = 0;     // the scheme's default port when the address names none
    Text path;            // from the host's first "/" on, query included; "/" when none

    // "http://" or "https://" + host, then ":" + port when it is not the default one.
    Text origin() const;
};

// The address's parts; nothing when it is not one of the form above. The scheme's
// letter case is ignored.
std::optional<WebAddress> web_address(const Text& url);

}  // namespace kevra::http
