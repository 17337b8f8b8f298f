#pragma once
// Where a response sends the client next. The exchange follows redirects itself, the
// same way on every platform, so that the number of hops, the method of the next hop
// and the hosts it may reach do not depend on the transport's own habits.

#include <cstdint>

#include "core/text.h"
#include "http/web_address.h"

namespace kevra {

// The most redirects one exchange follows; the next one ends it as a failure.
inline constexpr int32_t kMostRedirects = 10;

// True for the codes that send the client elsewhere: 301, 302, 303, 307 and 308.
bool is_redirect(int32_t status);
// True when the redirect turns a POST into a GET without its body: 301, 302 and 303.
bool drops_the_body(int32_t status);
// The address that location leads to from url: an "http://" address as it stands, one
// that begins with "//" or "/" on url's host (and port), anything else beside the last
// "/" of url's path. Empty when it must not be followed: it is empty, names another
// scheme (also "https": http_request stays on plain http), or holds a blank or a
// control byte.
Text redirect_target(const Text& url, const Text& location);
// The same for a Client, which speaks both schemes: an "http://" or "https://" address
// as it stands, one that begins with "//" on from's scheme, one that begins with "/"
// on from's origin, anything else beside the last "/" of from's path. Empty when it
// must not be followed: it is empty, names another scheme, holds a blank or a control
// byte, or leads from "https://" to "http://", which would send the next request in the
// clear.
Text client_redirect_target(const http::WebAddress& from, const Text& location);

}  // namespace kevra
