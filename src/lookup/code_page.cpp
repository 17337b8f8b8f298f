#include "lookup/code_page.h"

#include <string>
#include <string_view>

#include "core/bytes.h"
#include "lookup/code_page_steps.h"

namespace kevra {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool is_kept(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// The value of the digit at index i of page: its place in "0123456789ABCDEF" after
// upper-casing, -2 for any other byte, and 0 past the end of the page (an escape cut
// short by the end reads nothing there).
int digit_value(std::string_view page, std::size_t i)
{
    if (i >= page.size()) {
        return 0;
    }
    char digit = page[i];
    if (digit >= 'a' && digit <= 'z') {
        digit = static_cast<char>(digit - 'a' + 'A');
    }
    const std::size_t place = kHexDigits.find(digit);
    return place == std::string_view::npos ? -2 : static_cast<int>(place);
}

}  // namespace

Text percent_encode(std::string_view bytes)
{
    std::string encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_kept(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0x0F];
        }
    }
    return Text(std::move(encoded));
}

Text encode_keyword(const Text& keyword)
{
    const ByteSet utf8 = gbk_to_utf8(keyword);
    // The conversion carries the text's terminator through; it is no part of the keyword.
    return percent_encode(bytes_left(utf8, bytes_length(utf8) - 1).view());
}

Text decode_page(const Text& page)
{
    const std::string_view p = page.view();
    std::string bytes;
    bytes.reserve(p.size());
    std::size_t i = 0;
    while (i < p.size()) {
        const std::size_t escape = p.find('%', i);
        if (escape == std::string_view::npos) {
            bytes += p.substr(i);
            break;
        }
        bytes += p.substr(i, escape - i);
        // The two bytes after "%" are consumed whatever they are. The escape gives the
        // low 8 bits of its value, so two bytes that are not digits still give a byte
        // (0xDE for two of them), and a value whose low 8 bits are 0 gives none.
        const int value = 16 * digit_value(p, escape + 1) + digit_value(p, escape + 2);
        const auto byte = static_cast<unsigned char>(value & 0xFF);
        if (byte != 0) {
            bytes += static_cast<char>(byte);
        }
        i = escape + 3;
    }
    return utf8_to_gbk(ByteSet(std::move(bytes)));
}

}  // namespace kevra
