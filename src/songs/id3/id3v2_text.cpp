#include "songs/id3/id3v2_text.h"

#include <string>

#include "core/os_text.h"
#include "core/text_spacing.h"

namespace kevra {

namespace {

enum : unsigned char { kLatin1 = 0, kUtf16 = 1, kUtf16BigEndian = 2, kUtf8 = 3 };

constexpr char16_t kByteOrderMark = 0xFEFF;

// The UTF-16 units of data up to the first zero unit; an odd last byte is left out.
std::u16string utf16_units(std::string_view data, bool big_endian)
{
    std::u16string units;
    units.reserve(data.size() / 2);
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto first = static_cast<unsigned char>(data[i]);
        const auto second = static_cast<unsigned char>(data[i + 1]);
        const auto unit = static_cast<char16_t>(big_endian ? first << 8 | second : second << 8 | first);
        if (unit == 0) {
            break;
        }
        units += unit;
    }
    return units;
}

// UTF-16 that should begin with a byte-order mark. Without one, a first character
// whose high byte is zero (as every Latin letter's is) shows the byte order; anything
// else is read little-endian, as the Windows programs that leave out the mark write it.
std::u16string utf16_with_mark(std::string_view data)
{
    if (data.starts_with("\xFF\xFE")) {
        return utf16_units(data.substr(2), false);
    }
    if (data.starts_with("\xFE\xFF")) {
        return utf16_units(data.substr(2), true);
    }
    const bool big_endian = data.size() >= 2 && data[0] == '\0' && data[1] != '\0';
    return utf16_units(data, big_endian);
}

Text utf16_text(std::u16string units)
{
    // Some writers mark every value, also in UTF-16BE; the mark is no character of the name.
    if (!units.empty() && units.front() == kByteOrderMark) {
        units.erase(0, 1);
    }
    return utf16_to_text(units);
}

std::string_view up_to_zero(std::string_view data)
{
    return data.substr(0, data.find('\0'));
}

}  // namespace

Text id3v2_frame_text(std::string_view content)
{
    if (content.empty()) {
        return {};
    }
    const std::string_view data = content.substr(1);
    Text text;
    switch (static_cast<unsigned char>(content[0])) {
    case kLatin1:
        text = Text(up_to_zero(data));
        break;
    case kUtf16:
        text = utf16_text(utf16_with_mark(data));
        break;
    case kUtf16BigEndian:
        text = utf16_text(utf16_units(data, true));
        break;
    case kUtf8: {
        std::string_view utf8 = up_to_zero(data);
        if (utf8.starts_with("\xEF\xBB\xBF")) {
            utf8.remove_prefix(3);
        }
        text = utf8_to_text(utf8);
        break;
    }
    default:
        break;
    }
    return collapse_white_space(text);
}

}  // namespace kevra
