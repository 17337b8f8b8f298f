#pragma once
// The three parts of an address that an HTTP request hands to the platform: the server
// name, the object path and the port. They are found by looking for "http://", "/"
// and ":" in the text alone; there is no general URL grammar behind them (no other
// scheme, no user information, no special "?" or "#", no percent-decoding). For the
// addresses the program builds, "http://" + host + path, they give the host in lower
// case, the path from the host's first slash on, and the port 80.

#include <cstdint>

#include "core/text.h"

namespace kevra {

// The host in lower case: from after the first "http://" (or from the first byte when
// there is none) up to the next "/". Unless keep_port, cut before its first ":".
Text url_host(const Text& url, bool keep_port = false);
// From the first "/" at or after the host's first occurrence in the url (letter case
// ignored) to the end, query included; "/" when there is none.
Text url_path(const Text& url);
// The leading number after the host's ":", 0 when none follows it, and 80 when the
// host has no ":". Numbers beyond the 32-bit range are held at its ends.
int32_t url_port(const Text& url);

}  // namespace kevra
