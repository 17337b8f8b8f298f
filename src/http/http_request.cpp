#include "http/http_request.h"

#include <utility>

#include "http/plain_exchange.h"

namespace kevra {

namespace {

constexpr int32_t kFailureSize = 255;

}  // namespace

ByteSet http_request(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                     Text& response_headers)
{
    return http_request_result(http::exchange(url, method, proxy, headers, body), response_headers);
}

ByteSet http_request_result(http::Response response, Text& response_headers)
{
    switch (response.outcome) {
    case http::Outcome::NotSent:
        // Not the empty ByteSet, so that a caller can tell it from an empty body.
        return blank_bytes(kFailureSize);
    case http::Outcome::NoAnswer:
        response_headers = blank_text(http::kHeaderBlockSize);
        return {};
    default:
        // The platform writes no block that does not fit its buffer, which keeps the
        // spaces it was handed.
        response_headers = http::fits_header_buffer(response.header_block) ? response.header_block
                                                                            : blank_text(http::kHeaderBlockSize);
        return std::move(response.body);
    }
}

Text http_request_text(const Text& url, const Text& method, const Text& proxy, Text& headers, const Text& body,
                       Text& response_headers)
{
    return bytes_to_text(http_request(url, method, proxy, headers, body, response_headers));
}

}  // namespace kevra
