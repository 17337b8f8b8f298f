#include "lookup/site_request.h"

#include "http/http_request.h"

namespace kevra {

namespace {

Text request(const Text& url, const Text& method, const Text& body)
{
    Text headers;
    Text response_headers;
    return http_request_text(url, method, Text(), headers, body, response_headers);
}

}  // namespace

Text site_get(const Text& url)
{
    return request(url, Text(), Text());
}

Text site_post(const Text& url, const Text& body)
{
    return request(url, "POST", body);
}

bool is_site_path(const Text& path)
{
    if (text_left(path, 1) != Text("/") || text_left(path, 2) == Text("//")) {
        return false;
    }
    for (const char c : path.view()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace kevra
