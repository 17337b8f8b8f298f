#include "convert/lyric_conversion.h"

#include "core/gb18030.h"
#include "core/os_text_native.h"
#include "core/text.h"

namespace kevra {

namespace {

// The conversions of the system's boundary (os_text.h) between GB18030, UTF-8 and
// UTF-16, called on byte strings: a lyric file's text may hold a zero byte, at which
// a Text would end.
std::u16string utf16_units(std::string_view bytes, bool little_endian)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t k = 0; k < units.size(); ++k) {
        const auto first = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]));
        const auto second = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k + 1]));
        units[k] = static_cast<char16_t>(little_endian ? first | second << 8 : first << 8 | second);
    }
    return units;
}

// The text of a detected lyric in GB18030; ASCII and GBK are that already.
std::string as_gb18030(const DetectedLyric& lyric)
{
    switch (lyric.encoding) {
    case LyricEncoding::Utf8:
        return native_text::from_utf8(lyric.content);
    case LyricEncoding::Utf16Le:
    case LyricEncoding::Utf16Be:
        return native_text::from_utf16(utf16_units(lyric.content, lyric.encoding == LyricEncoding::Utf16Le));
    default:
        return std::string(lyric.content);
    }
}

// The characters of GB18030 bytes that GBK lacks: the four-byte sequences, and the
// two-byte codes that GB18030 gives characters GBK has no code for.
int32_t count_beyond_gbk(std::string_view bytes)
{
    int32_t count = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::string_view rest = bytes.substr(i);
        if (!is_lead_byte(static_cast<unsigned char>(rest[0]))) {
            ++i;
        } else if (gb18030::starts_four_byte(rest)) {
            ++count;
            i += 4;
        } else {
            count += gb18030::beyond_936_character(rest) ? 1 : 0;
            i += 2;
        }
    }
    return count;
}

bool already_in(const DetectedLyric& lyric, TargetEncoding target)
{
    if (lyric.marked) {
        return false;
    }
    return lyric.encoding == LyricEncoding::Ascii ||
           lyric.encoding == (target == TargetEncoding::Gbk ? LyricEncoding::Gbk : LyricEncoding::Utf8);
}

}  // namespace

ConvertedLyric convert_lyric(std::string_view bytes, TargetEncoding target)
{
    const DetectedLyric lyric = detect_lyric_encoding(bytes);
    ConvertedLyric converted;
    converted.source = lyric.encoding;
    converted.marked = lyric.marked;
    if (lyric.encoding == LyricEncoding::Unrecognized) {
        converted.outcome = ConversionOutcome::Unrecognized;
        converted.bytes = std::string(bytes);
        return converted;
    }
    if (already_in(lyric, target)) {
        converted.outcome = ConversionOutcome::Copied;
        converted.bytes = std::string(bytes);
    } else {
        converted.outcome = ConversionOutcome::Converted;
        if (target == TargetEncoding::Gbk) {
            converted.bytes = as_gb18030(lyric);
        } else if (lyric.encoding == LyricEncoding::Utf8) {
            converted.bytes = std::string(lyric.content);
        } else {
            converted.bytes = native_text::to_utf8(as_gb18030(lyric));
        }
    }
    if (target == TargetEncoding::Gbk) {
        converted.beyond_gbk = count_beyond_gbk(converted.bytes);
    }
    return converted;
}

}  // namespace kevra
