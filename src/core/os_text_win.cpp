#include <windows.h>

#include <optional>

#include "core/gb18030.h"
#include "core/os_text.h"
#include "core/os_text_native.h"
#include "core/os_text_win.h"

namespace kevra {

namespace {

// Wine lacks code page 54936 (GB18030), so the conversion is built from code page 936,
// which every Windows and Wine has, and what GB18030 adds to it (gb18030.h).
constexpr UINT kGbk = 936;

std::u16string widen(UINT code_page, std::string_view bytes)
{
    if (bytes.empty()) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(code_page, 0, bytes.data(), size, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(wide.data()), length);
    return wide;
}

// used, when given, tells whether a character had no code and became the default.
std::string narrow(UINT code_page, DWORD flags, std::u16string_view wide, BOOL* used)
{
    if (wide.empty()) {
        return {};
    }
    const auto* units = reinterpret_cast<const wchar_t*>(wide.data());
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(code_page, flags, units, size, nullptr, 0, nullptr, used);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(code_page, flags, units, size, bytes.data(), length, nullptr, used);
    return bytes;
}

void append_character(std::u16string& out, char32_t character)
{
    if (character < 0x10000) {
        out.push_back(static_cast<char16_t>(character));
    } else {
        character -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (character >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (character & 0x3FF)));
    }
}

// The character at the start of s and the number of units it takes; a surrogate
// without its partner is the replacement character U+FFFD.
std::pair<char32_t, std::size_t> next_character(std::u16string_view s)
{
    const char16_t unit = s[0];
    if (unit >= 0xD800 && unit <= 0xDBFF && s.size() > 1 && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
        return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (s[1] - 0xDC00), 2};
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return {0xFFFD, 1};
    }
    return {unit, 1};
}

// Code page 936 reads 0x80 (the euro sign) and 0xFF as characters of one byte.
bool is_one_byte_character(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x80 || value == 0x80 || value == 0xFF;
}

// True when 936 wrote one of the codes that GB18030 gives another character.
bool holds_code_beyond_936(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += is_one_byte_character(bytes[i]) ? 1 : 2) {
        if (!is_one_byte_character(bytes[i]) && gb18030::beyond_936_character(bytes.substr(i))) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace native_text {

std::u16string to_utf16(std::string_view text)
{
    // Code page 936 converts the stretches between four-byte sequences; without
    // MB_ERR_INVALID_CHARS it turns bytes it cannot read into its default character.
    std::u16string out;
    std::size_t stretch = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (is_one_byte_character(rest[0])) {
            ++i;
        } else if (gb18030::starts_four_byte(rest)) {
            out += widen(kGbk, text.substr(stretch, i - stretch));
            append_character(out, gb18030::four_byte_character(rest).value_or(U'?'));
            i += 4;
            stretch = i;
        } else if (const std::optional<char16_t> character = gb18030::beyond_936_character(rest)) {
            // 936 would read a private-use character here.
            out += widen(kGbk, text.substr(stretch, i - stretch));
            out += *character;
            i += 2;
            stretch = i;
        } else {
            i += 2;
        }
    }
    out += widen(kGbk, text.substr(stretch));
    return out;
}

std::string from_utf16(std::u16string_view utf16)
{
    BOOL used = FALSE;
    std::string whole = narrow(kGbk, WC_NO_BEST_FIT_CHARS, utf16, &used);
    if (!used && !holds_code_beyond_936(whole)) {
        return whole;
    }
    // Some character lacks a code in 936, or has one that GB18030 gives another
    // character: take them one by one.
    std::string out;
    for (std::size_t i = 0; i < utf16.size();) {
        const auto [character, units] = next_character(utf16.substr(i));
        i += units;
        if (gb18030::append_beyond_936(out, character)) {
            continue;
        }
        std::u16string one;
        append_character(one, character);
        used = FALSE;
        const std::string gbk = narrow(kGbk, WC_NO_BEST_FIT_CHARS, one, &used);
        if (!used && !gb18030::beyond_936_character(gbk)) {
            out += gbk;
        } else if (!gb18030::append_four_byte(out, character)) {
            out += '?';
        }
    }
    return out;
}

std::string to_utf8(std::string_view text)
{
    return narrow(CP_UTF8, 0, to_utf16(text), nullptr);
}

std::string from_utf8(std::string_view utf8)
{
    // Without MB_ERR_INVALID_CHARS, UTF-8 that is not valid becomes U+FFFD.
    return from_utf16(widen(CP_UTF8, utf8));
}

}  // namespace native_text

std::wstring text_to_wide(const Text& t)
{
    const std::u16string utf16 = text_to_utf16(t);
    return std::wstring(utf16.begin(), utf16.end());
}

Text wide_to_text(std::wstring_view wide)
{
    return utf16_to_text(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::filesystem::path text_to_path(const Text& t)
{
    return std::filesystem::path(text_to_wide(t));
}

Text path_to_text(const std::filesystem::path& path)
{
    return wide_to_text(path.native());
}

}  // namespace kevra
