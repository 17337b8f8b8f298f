#pragma once
// The cookie store of the libcurl transport: one for the whole process, held per host
// and kept for as long as the process runs. It gives a cookie stored for a host the
// effect that InternetSetCookieA gives it on Windows: it goes with every later request
// to that host, and to no other.

#include "core/text.h"

namespace kevra {

// Stores the cookie name with the value that data begins with (up to its first ";";
// the attributes after it are not kept). A cookie of the same name for the same host
// takes the place of the earlier one.
void jar_store(const Text& host, const Text& name, const Text& data);
// The host's cookies for a Cookie line, "name=value" joined by "; " in the order they
// were first stored, a cookie without a name as its value alone; empty when the host
// has none.
Text jar_cookies(const Text& host);

}  // namespace kevra
