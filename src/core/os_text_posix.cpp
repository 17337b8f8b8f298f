#include <iconv.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#include "core/os_text.h"
#include "core/os_text_native.h"

namespace kevra {

namespace {

constexpr const char* kText = "GB18030";
constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// The replacement character U+FFFD in GB18030.
constexpr std::string_view kTextReplacement = "\x84\x31\xA4\x37";

// What to do where iconv refuses the input: skip that many input bytes and write
// replacement in their place.
struct Repair {
    std::size_t skip;
    std::string_view replacement;
};

enum class Direction { TextToUtf8, Utf8ToText, TextToUtf16, Utf16ToText, Count };

// One conversion descriptor per direction and thread, opened on first use: opening
// one costs far more than converting a file name.
iconv_t descriptor(Direction direction)
{
    struct Descriptors {
        std::array<iconv_t, static_cast<std::size_t>(Direction::Count)> open;
        Descriptors()
        {
            open = {iconv_open(kUtf8, kText), iconv_open(kText, kUtf8), iconv_open(kUtf16, kText),
                    iconv_open(kText, kUtf16)};
        }
        ~Descriptors()
        {
            for (iconv_t cd : open) {
                if (cd != reinterpret_cast<iconv_t>(-1)) {
                    iconv_close(cd);
                }
            }
        }
    };
    thread_local Descriptors descriptors;
    return descriptors.open[static_cast<std::size_t>(direction)];
}

// Converts all of input. Where iconv refuses it (a byte sequence that is not valid, a
// character the target lacks, or no descriptor at all), repair says what to write and
// how far to skip, so the conversion never fails as a whole.
template <typename Repairer>
std::string convert(Direction direction, std::string_view input, Repairer repair)
{
    // The encodings of every direction keep no state between characters, so a
    // descriptor needs no reset between conversions.
    iconv_t cd = descriptor(direction);
    // Every conversion here at most doubles the size, so the output fits at once
    // unless replacements grow it. A short output buffer would cost more than its
    // size: glibc converts again what the last step could not take.
    std::string out(input.size() * 2 + 8, '\0');
    std::size_t written = 0;
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    while (in_left > 0) {
        char* out_at = out.data() + written;
        std::size_t out_left = out.size() - written;
        const std::size_t result = iconv(cd, &in, &in_left, &out_at, &out_left);
        written = static_cast<std::size_t>(out_at - out.data());
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        const Repair fix = repair(std::string_view(in, in_left));
        if (out.size() - written < fix.replacement.size()) {
            out.resize(out.size() * 2 + fix.replacement.size());
        }
        written += fix.replacement.copy(out.data() + written, fix.replacement.size());
        in += fix.skip;
        in_left -= fix.skip;
    }
    out.resize(written);
    return out;
}

std::string_view bytes_of(std::u16string_view s)
{
    return {reinterpret_cast<const char*>(s.data()), s.size() * sizeof(char16_t)};
}

// A Text byte that starts no GB18030 character becomes a question mark alone, so the
// bytes after it are read afresh.
Repair repair_text_to_utf8(std::string_view)
{
    return {1, "?"};
}

Repair repair_text_to_utf16(std::string_view)
{
    return {1, bytes_of(u"?")};
}

// The length of the well-formed UTF-8 character at the start of s, or, when there is
// none, the negated length of its longest start that could still begin one (at least
// 1), so that each broken piece becomes one replacement as the Unicode standard
// recommends.
int utf8_character_length(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= s.size() || byte(i) < low || byte(i) > high) {
            return -i;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

Repair repair_utf8(std::string_view rest)
{
    const int length = utf8_character_length(rest);
    if (length > 0) {
        return {static_cast<std::size_t>(length), "?"};
    }
    return {static_cast<std::size_t>(-length), kTextReplacement};
}

Repair repair_utf16(std::string_view rest)
{
    char16_t unit = 0;
    std::memcpy(&unit, rest.data(), sizeof unit);
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    return {sizeof unit, surrogate ? kTextReplacement : std::string_view("?")};
}

}  // namespace

namespace native_text {

std::string to_utf8(std::string_view text)
{
    return convert(Direction::TextToUtf8, text, repair_text_to_utf8);
}

std::string from_utf8(std::string_view utf8)
{
    return convert(Direction::Utf8ToText, utf8, repair_utf8);
}

std::u16string to_utf16(std::string_view text)
{
    const std::string bytes = convert(Direction::TextToUtf16, text, repair_text_to_utf16);
    std::u16string utf16(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(utf16.data(), bytes.data(), utf16.size() * sizeof(char16_t));
    return utf16;
}

std::string from_utf16(std::u16string_view utf16)
{
    return convert(Direction::Utf16ToText, bytes_of(utf16), repair_utf16);
}

}  // namespace native_text

std::filesystem::path text_to_path(const Text& t)
{
    return std::filesystem::path(text_to_utf8(t));
}

Text path_to_text(const std::filesystem::path& path)
{
    return utf8_to_text(path.native());
}

}  // namespace kevra
