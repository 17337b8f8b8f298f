#include "http/response_cookies.h"

#include <algorithm>
#include <string_view>

namespace kevra {

namespace {

constexpr char kCookieMarker[] = "Set-Cookie: ";
constexpr int32_t kCookieMarkerLength = 12;

bool holds_control_byte(std::string_view bytes)
{
    return std::ranges::any_of(bytes, is_control_byte);
}

}  // namespace

std::vector<ResponseCookie> response_cookies(const Text& header_block)
{
    std::vector<ResponseCookie> cookies;
    std::string_view rest = header_block.view();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const Text line_text(line);
        if (find_text(line_text, kCookieMarker, 1, true) <= 0) {
            continue;
        }
        const Text cookie = replace_text_at(line_text, 1, kCookieMarkerLength);
        const int32_t equals = find_text(cookie, "=");
        ResponseCookie found{text_left(cookie, equals - 1), text_right(cookie, text_length(cookie) - equals)};
        if (!holds_control_byte(found.name.view()) && !holds_control_byte(found.data.view())) {
            cookies.push_back(std::move(found));
        }
    }
    return cookies;
}

}  // namespace kevra
