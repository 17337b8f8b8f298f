#include "convert/lyric_encoding.h"

#include <cstdint>

#include "core/gb18030.h"

namespace kevra {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

unsigned char byte_at(std::string_view bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

bool in_range(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

bool is_ascii(std::string_view bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Well-formed UTF-8 as Unicode defines it: no overlong form, no surrogate, nothing
// beyond U+10FFFF, no sequence cut short.
bool is_utf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = byte_at(bytes, i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The range the second byte must lie in; the later ones lie in 80-BF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (in_range(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (in_range(lead, 0xE0, 0xEF)) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (in_range(lead, 0xF0, 0xF4)) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (bytes.size() - i < length || !in_range(byte_at(bytes, i + 1), low, high)) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (!in_range(byte_at(bytes, i + k), 0x80, 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// GB18030: ASCII, two-byte characters (lead 81-FE, second byte 40-7E or 80-FE) and
// four-byte sequences that name a character. The bytes 0x80 and 0xFF start nothing.
bool is_gb18030(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = byte_at(bytes, i);
        if (lead < 0x80) {
            ++i;
        } else if (!in_range(lead, 0x81, 0xFE) || i + 1 >= bytes.size()) {
            return false;
        } else if (gb18030::starts_four_byte(bytes.substr(i))) {
            if (!gb18030::four_byte_character(bytes.substr(i))) {
                return false;
            }
            i += 4;
        } else {
            const unsigned char second = byte_at(bytes, i + 1);
            if (!in_range(second, 0x40, 0x7E) && !in_range(second, 0x80, 0xFE)) {
                return false;
            }
            i += 2;
        }
    }
    return true;
}

// Whole 16-bit units in which every high surrogate has its low one after it and no
// low surrogate stands alone.
bool is_utf16(std::string_view bytes, bool little_endian)
{
    if (bytes.size() % 2 != 0) {
        return false;
    }
    const auto unit = [&](std::size_t k) {
        const auto first = static_cast<uint16_t>(byte_at(bytes, 2 * k));
        const auto second = static_cast<uint16_t>(byte_at(bytes, 2 * k + 1));
        return static_cast<uint16_t>(little_endian ? first | second << 8 : first << 8 | second);
    };
    const std::size_t count = bytes.size() / 2;
    for (std::size_t k = 0; k < count; ++k) {
        const uint16_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 >= count || unit(k + 1) < 0xDC00 || unit(k + 1) > 0xDFFF) {
                return false;
            }
            ++k;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

}  // namespace

DetectedLyric detect_lyric_encoding(std::string_view bytes)
{
    struct Mark {
        std::string_view bytes;
        LyricEncoding encoding;
    };
    // UTF-8's mark cannot be mistaken for UTF-16's, and UTF-16's two differ.
    static constexpr Mark kMarks[] = {
        {kUtf8Mark, LyricEncoding::Utf8},
        {kUtf16LeMark, LyricEncoding::Utf16Le},
        {kUtf16BeMark, LyricEncoding::Utf16Be},
    };
    for (const Mark& mark : kMarks) {
        if (!bytes.starts_with(mark.bytes)) {
            continue;
        }
        const std::string_view content = bytes.substr(mark.bytes.size());
        const bool valid = mark.encoding == LyricEncoding::Utf8 ? is_utf8(content)
                                                                 : is_utf16(content, mark.encoding == LyricEncoding::Utf16Le);
        if (valid) {
            return {mark.encoding, content, true};
        }
        // Bytes that do not fit their mark are judged whole, as if there were none.
        break;
    }
    if (is_ascii(bytes)) {
        return {LyricEncoding::Ascii, bytes, false};
    }
    if (is_utf8(bytes)) {
        return {LyricEncoding::Utf8, bytes, false};
    }
    if (is_gb18030(bytes)) {
        return {LyricEncoding::Gbk, bytes, false};
    }
    return {LyricEncoding::Unrecognized, bytes, false};
}

const char* encoding_name(LyricEncoding encoding)
{
    switch (encoding) {
    case LyricEncoding::Ascii:
        return "ASCII";
    case LyricEncoding::Gbk:
        return "GBK";
    case LyricEncoding::Utf8:
        return "UTF-8";
    case LyricEncoding::Utf16Le:
        return "UTF-16LE";
    case LyricEncoding::Utf16Be:
        return "UTF-16BE";
    case LyricEncoding::Unrecognized:
        break;
    }
    return "";
}

}  // namespace kevra
