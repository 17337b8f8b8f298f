// The keyword site's encodings. A page whose bytes are all written as "%" escapes
// decodes to the same Text as the page itself; a keyword goes out as ASCII letters,
// digits and "%XX" escapes with upper-case digits only, and what they spell is valid
// UTF-8.
//
// Input: the page or keyword bytes.

#include <cctype>
#include <string>

#include "check.h"
#include "core/os_text.h"
#include "lookup/code_page.h"

namespace {

bool is_hex_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int hex_value(char c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    const Text input(bytes_of(data, size));

    // Escaping is done byte by byte; a page that holds "%" itself would read its own
    // escapes, so those are left out.
    if (input.view().find('%') == std::string_view::npos) {
        std::string escaped;
        for (const char c : input.view()) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            escaped += '%';
            escaped += kDigits[static_cast<unsigned char>(c) >> 4];
            escaped += kDigits[static_cast<unsigned char>(c) & 0xF];
        }
        check(decode_page(Text(escaped)) == decode_page(input), "an escaped page decodes as the page itself");
    }

    const Text keyword = encode_keyword(input);
    std::string utf8;
    const std::string_view encoded = keyword.view();
    for (std::size_t i = 0; i < encoded.size();) {
        const char c = encoded[i];
        if (c == '%') {
            check(i + 2 < encoded.size() && is_hex_digit(encoded[i + 1]) && is_hex_digit(encoded[i + 2]),
                  "an escape is % and two upper-case hexadecimal digits");
            utf8 += static_cast<char>(hex_value(encoded[i + 1]) * 16 + hex_value(encoded[i + 2]));
            i += 3;
        } else {
            check(std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80,
                  "only ASCII letters and digits stand unescaped");
            utf8 += c;
            ++i;
        }
    }
    // Valid UTF-8 is what comes back whole from a trip through a Text.
    check(text_to_utf8(utf8_to_text(utf8)) == utf8, "a keyword's escapes spell valid UTF-8");
    return 0;
}
