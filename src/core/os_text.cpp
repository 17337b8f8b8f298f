#include "core/os_text.h"

#include <algorithm>
#include <type_traits>

#include "core/os_text_native.h"

namespace kevra {

namespace {

// Most names, command lines and captions are plain ASCII, which reads the same in
// GB18030, UTF-8 and UTF-16; copying them is much cheaper than converting them.
template <typename Char>
bool is_ascii(std::basic_string_view<Char> s)
{
    return std::all_of(s.begin(), s.end(), [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) < 0x80; });
}

}  // namespace

std::string text_to_utf8(const Text& t)
{
    return is_ascii(t.view()) ? t.str() : native_text::to_utf8(t.view());
}

Text utf8_to_text(std::string_view utf8)
{
    return Text(is_ascii(utf8) ? std::string(utf8) : native_text::from_utf8(utf8));
}

std::u16string text_to_utf16(const Text& t)
{
    return is_ascii(t.view()) ? std::u16string(t.view().begin(), t.view().end()) : native_text::to_utf16(t.view());
}

Text utf16_to_text(std::u16string_view utf16)
{
    return Text(is_ascii(utf16) ? std::string(utf16.begin(), utf16.end()) : native_text::from_utf16(utf16));
}

}  // namespace kevra
