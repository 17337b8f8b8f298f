#include "http/url.h"

#include <algorithm>
#include <limits>

namespace kevra {

namespace {

constexpr int32_t kDefaultPort = 80;

// The port text is read as a number that may carry a fraction or lie far outside any
// port range. The fraction is dropped, toward zero, and values beyond the 32-bit range
// are held at its ends, so that an absurd port stays absurd (and is refused before
// anything is sent) instead of wrapping round to a real one.
int32_t truncate_to_int32(double value)
{
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, low, high));
}

}  // namespace

Text url_host(const Text& url, bool keep_port)
{
    const int32_t scheme = find_text(url, "http://");
    const int32_t start = scheme > 0 ? scheme + 7 : 1;
    const int32_t slash = find_text(url, "/", start);
    Text host = slash > 0 ? text_mid(url, start, slash - start) : text_mid(url, start, text_length(url));
    if (!keep_port) {
        const int32_t colon = find_text(host, ":");
        if (colon > 0) {
            host = text_left(host, colon - 1);
        }
    }
    return to_lower(host);
}

Text url_path(const Text& url)
{
    const int32_t host_at = find_text(url, url_host(url), 1, true);
    const int32_t slash = find_text(url, "/", host_at);
    if (slash <= 0) {
        return "/";
    }
    return text_right(url, text_length(url) - slash + 1);
}

int32_t url_port(const Text& url)
{
    const Text host = url_host(url, true);
    const int32_t colon = find_text(host, ":");
    if (colon == -1) {
        return kDefaultPort;
    }
    return truncate_to_int32(text_to_number(text_right(host, text_length(host) - colon)));
}

}  // namespace kevra
