#include "lookup/site_request.h"

#include <algorithm>

#include "http/http_request.h"

namespace kevra {

namespace {

// The number after name in the header block (name ignoring letter case, at the start
// of a line), or -1 when no line has it.
int64_t header_number(const Text& block, const Text& name)
{
    const int32_t at = find_text(block, concat_text("\r\n", name), 1, true);
    if (at <= 0) {
        return -1;
    }
    const Text rest = trim_both(text_mid(block, at + 2 + text_length(name), text_length(block)));
    return rest.empty() || rest.byte(0) < '0' || rest.byte(0) > '9' ? -1 : static_cast<int64_t>(text_to_number(rest));
}

// A response that the site did not mean as an answer: no response at all (a lost
// connection, a time limit, a refused address), an error status (its page is no
// lyric), or a body cut short of the length announced (a connection lost on the way),
// which would otherwise replace a whole lyric by a part of one. A body that came with a
// header block too long to keep counts as it came.
bool is_failed_response(const Text& block, const Text& body, int32_t body_length)
{
    const int32_t space = find_text(block, " ");
    if (text_left(block, 5) != Text("HTTP/") || space <= 0) {
        return body.empty();
    }
    const Text status = text_mid(block, space + 1, 1);
    const int64_t announced = header_number(block, "Content-Length:");
    return status != Text("2") || (announced >= 0 && body_length < announced);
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
    Text response_headers;
    const ByteSet answer = http_request(url, method, Text(), headers, body, response_headers);
    Text page = bytes_to_text(answer);
    if (is_failed_response(response_headers, page, bytes_length(answer))) {
        any_failed_ = true;
        return {};
    }
    return page;
}

bool is_site_path(const Text& path)
{
    if (text_left(path, 1) != Text("/") || text_left(path, 2) == Text("//")) {
        return false;
    }
    return std::ranges::none_of(path.view(), [](char c) { return c == ' ' || is_control_byte(c); });
}

}  // namespace kevra
