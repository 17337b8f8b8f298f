#pragma once
// The cookie store of the libcurl transport: one for the whole process, held per host
// and kept for as long as the process runs. It gives a cookie stored for a host the
// effect that InternetSetCookieA gives it on Windows: it goes with every later request
// to that host, and to no other.
//
// Its matching is simpler than the store WinINet keeps on Windows. It matches the host
// name exactly and ignores every attribute: no Domain (a cookie for "example.com" does
// not go to "www.example.com"), no Path (a cookie goes with every path of its host), no
// Expires or Max-Age (a cookie lives until the process ends, and one that a server
// "deletes" with a date in the past stays with its new, usually empty, value), no
// Secure. WinINet honours all of these and keeps lasting cookies on disk between runs.
// That is acceptable because the program talks to each lyric site at one fixed host
// and relies on cookies only within one lookup, where a site sets a session cookie and
// the next page of the same host needs it back: for those exchanges both stores send
// the same Cookie line. libcurl's own cookie engine would match like WinINet, but a
// cookie stored without a domain would go to every host, so the plain jar is the safer
// and smaller of the two.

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
