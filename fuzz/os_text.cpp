// Text at the system's boundary. Characters: every one but the surrogates survives
// the trip from UTF-16 and from UTF-8 into a Text and back. Any bytes: whatever a
// Text, UTF-8 or UTF-16 holds converts without failing, and what one trip gives is
// stable on the next.
//
// Input: three bytes at a time make one character below 0x110000 (surrogates are
// skipped); the same bytes are also read whole as a Text, as UTF-8 and as UTF-16.

#include <cstring>
#include <string>

#include "check.h"
#include "core/os_text.h"

namespace {

void append_utf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using namespace kevra::fuzz;
    std::u16string utf16;
    std::string utf8;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const char32_t c = (static_cast<char32_t>(data[i]) << 16 | data[i + 1] << 8 | data[i + 2]) % 0x110000;
        // A zero ends a Text, so it cannot come back from one.
        if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) {
            continue;
        }
        append_utf16(utf16, c);
        append_utf8(utf8, c);
    }
    const Text from_utf16 = utf16_to_text(utf16);
    check(text_to_utf16(from_utf16) == utf16, "every character survives UTF-16 to Text and back");
    check(utf8_to_text(utf8) == from_utf16, "UTF-8 and UTF-16 of the same characters give the same Text");
    check(text_to_utf8(from_utf16) == utf8, "every character survives UTF-8 to Text and back");

    const std::string_view bytes = bytes_of(data, size);
    const Text text(bytes);
    const std::u16string once = text_to_utf16(text);
    check(text_to_utf16(utf16_to_text(once)) == once, "any Text's UTF-16 is stable after one trip");
    check(utf8_to_text(text_to_utf8(text)) == utf16_to_text(once), "a Text reads the same through UTF-8 and UTF-16");
    const Text from_any_utf8 = utf8_to_text(bytes);
    check(utf8_to_text(text_to_utf8(from_any_utf8)) == from_any_utf8, "the Text of any UTF-8 is stable after one trip");
    std::u16string any_utf16(size / 2, u'\0');
    std::memcpy(any_utf16.data(), data, any_utf16.size() * sizeof(char16_t));
    const Text from_any_utf16 = utf16_to_text(any_utf16);
    check(utf16_to_text(text_to_utf16(from_any_utf16)) == from_any_utf16,
          "the Text of any UTF-16 is stable after one trip");
    return 0;
}
