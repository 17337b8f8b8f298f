/*
 * Splits each header line that holds the Set-Cookie marker into a name and data at its first "=",
 * and keeps only the cookies whose name and data both hold no control byte.
 */
#include "http/response_cookies.h"

#include <algorithm>
#include <string_view>

#include "http/header_lines.h"

namespace kevra {

namespace {

constexpr std::string_view kCookieMarker = "Set-Cookie: ";

bool holds_control_byte(std::string_view bytes)
{
    return std::ranges::any_of(bytes, is_control_byte);
}

}  // namespace

std::vector<ResponseCookie> response_cookies(const Text& header_block)
{
    std::vector<ResponseCookie> cookies;
    for (const http::HeaderLine& line : http::header_lines(header_block.view())) {
        const Text line_text(line.text);
        // A result of 0 or less means the marker was not found, so the line is skipped.
        if (find_text(line_text, Text(kCookieMarker), 1, true) <= 0) {
            continue;
        }
        const Text cookie = replace_text_at(line_text, 1, static_cast<int32_t>(kCookieMarker.size()));
        const int32_t equals = find_text(cookie, "=");
        // find_text counts from 1. For "id=7; Path=/", equals is 3, the name is the 2 bytes "id"
        // and the data is the last 12 - 3 = 9 bytes, "7; Path=/".
        ResponseCookie found{text_left(cookie, equals - 1), text_right(cookie, text_length(cookie) - equals)};
        if (!holds_control_byte(found.name.view()) && !holds_control_byte(found.data.view())) {
            cookies.push_back(std::move(found));
        }
    }
    return cookies;
}

}  // namespace kevra
