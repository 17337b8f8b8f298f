#include "lookup/site_request.h"

#include <algorithm>

#include "http/plain_exchange.h"

namespace kevra {

namespace {

// A response that the site did not mean as an answer: no response at all (a lost
// connection, a time limit, a refused address), an error status (its page is no
// lyric), or a body cut short (a connection lost on the way, or fewer bytes than
// announced), which would otherwise replace a whole lyric by a part of one.
bool is_failed_response(const http::Response& response)
{
    return response.outcome != http::Outcome::Answered || response.status / 100 != 2;
}

}  // namespace

Text SiteRequests::get(const Text& url)
{
    return request(url, Text(), Text());
}

Text SiteRequests::post(const Text& url, const Text& body)
{
    return request(url, "POST", body);
}

Text SiteRequests::request(const Text& url, const Text& method, const Text& body)
{
    Text headers;
    const http::Response response = http::exchange(url, method, Text(), headers, body);
    if (is_failed_response(response)) {
        any_failed_ = true;
        return {};
    }
    return bytes_to_text(response.body);
}

bool is_site_path(const Text& path)
{
    if (text_left(path, 1) != Text("/") || text_left(path, 2) == Text("//")) {
        return false;
    }
    return std::ranges::none_of(path.view(), [](char c) { return c == ' ' || is_control_byte(c); });
}

}  // namespace kevra
