#include "songs/id3/id3v2_text.h"

#include "core/os_text.h"
#include "core/text_spacing.h"
#include "songs/byte_order.h"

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
        const auto unit = static_cast<char16_t>(big_endian ? big_endian_at(data, i, 2) : little_endian_at(data, i, 2));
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

std::string_view utf8_without_mark(std::string_view data)
{
    std::string_view utf8 = up_to_zero(data);
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3);
    }
    return utf8;
}

}  // namespace

Id3v2Strings split_id3v2_string(unsigned char encoding, std::string_view data)
{
    switch (encoding) {
    case kLatin1:
    case kUtf8: {
        const std::size_t end = data.find('\0');
        if (end == std::string_view::npos) {
            return {data, {}};
        }
        return {data.substr(0, end), data.substr(end + 1)};
    }
    case kUtf16:
    case kUtf16BigEndian:
        for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
            if (data[i] == '\0' && data[i + 1] == '\0') {
                return {data.substr(0, i), data.substr(i + 2)};
            }
        }
        return {data, {}};
    default:
        return {};
    }
}

Text id3v2_string_text(unsigned char encoding, std::string_view data)
{
    switch (encoding) {
    case kLatin1:
        return Text(up_to_zero(data));
    case kUtf16:
        return utf16_text(utf16_with_mark(data));
    case kUtf16BigEndian:
        return utf16_text(utf16_units(data, true));
    case kUtf8:
        return utf8_to_text(utf8_without_mark(data));
    default:
        return {};
    }
}

std::string id3v2_string_utf8(unsigned char encoding, std::string_view data)
{
    if (encoding == kUtf8) {
        return std::string(utf8_without_mark(data));
    }
    return text_to_utf8(id3v2_string_text(encoding, data));
}

Text id3v2_frame_text(std::string_view content)
{
    if (content.empty()) {
        return {};
    }
    return collapse_white_space(id3v2_string_text(static_cast<unsigned char>(content[0]), content.substr(1)));
}

}  // namespace kevra
