/*
 * Reads what a header block holds: a header's trimmed value looked up by name in any letter case,
 * the leading number of that value, the cookies the block sets, and the status code of its status
 * line; number builds on header, and each lookup walks the lines that header_lines yields.
 */
#include "http/response.h"

#include <algorithm>
#include <limits>
#include <string>

#include "http/header_lines.h"

namespace kevra::http {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool same_letters(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return fold(x) == fold(y);
           });
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

Text Response::header(std::string_view name) const
{
    for (const HeaderLine& line : header_lines(header_block.view())) {
        const std::string_view text = line.text;
        // The name must be followed right away by ":", so asking for "Content-Length" skips a line
        // "Content-Lengthy: 5" because its byte after the name is "y".
        if (text.size() > name.size() && text[name.size()] == ':' && same_letters(text.substr(0, name.size()), name)) {
            return Text(std::string(trimmed(text.substr(name.size() + 1))));
        }
    }
    return {};
}

int64_t Response::number(std::string_view name) const
{
    const Text value = header(name);
    // Reads digits up to the first other byte: a value "12abc" gives 12, "abc" or "-5" gives -1.
    if (value.empty() || !is_digit(value.view().front())) {
        return -1;
    }
    int64_t number = 0;
    for (const char c : value.view()) {
        if (!is_digit(c)) {
            break;
        }
        // A number too large for 64 bits stays at the largest one: no body is that long.
        if (number > (std::numeric_limits<int64_t>::max() - (c - '0')) / 10) {
            return std::numeric_limits<int64_t>::max();
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

std::vector<ResponseCookie> Response::cookies() const
{
    return response_cookies(header_block);
}

int32_t response_status(const Text& header_block)
{
    const std::string_view block = header_block.view();
    if (!block.starts_with("HTTP/")) {
        return 0;
    }
    const std::size_t space = block.find(' ');
    // Three bytes must follow the first space: "HTTP/1.1 200 OK" has its space at 8 and is long
    // enough, while "HTTP/1.1 20" gives 0.
    if (space == std::string_view::npos || block.size() < space + 4) {
        return 0;
    }
    int32_t status = 0;
    for (const char digit : block.substr(space + 1, 3)) {
        if (!is_digit(digit)) {
            return 0;
        }
        status = status * 10 + (digit - '0');
    }
    return status;
}

}  // namespace kevra::http
