// The conversions through ICU's "gb18030" converter, which maps every Unicode
// character other than a surrogate to a code and back, the private-use characters
// that glibc's GB18030 lacks included, so that a file name holding one is not lost.

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <memory>
#include <string>

#include "core/fatal.h"
#include "core/os_text.h"
#include "core/os_text_native.h"

namespace kevra {

namespace {

// The replacement character U+FFFD in GB18030.
constexpr std::string_view kTextReplacement = "\x84\x31\xA4\x37";

// A Text byte that starts no GB18030 character becomes a question mark, one for each
// byte that ICU could not read.
void question_mark_per_byte(const void*, UConverterToUnicodeArgs* args, const char*, int32_t length,
                            UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    *status = U_ZERO_ERROR;
    for (int32_t i = 0; i < length; ++i) {
        ucnv_cbToUWriteUChars(args, u"?", 1, 0, status);
    }
}

// A lone surrogate becomes the replacement character, as broken UTF-8 does; GB18030
// has a code for every other character.
void replacement_for_surrogate(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                               UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, kTextReplacement.data(), static_cast<int32_t>(kTextReplacement.size()), 0, status);
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// One converter per thread, opened on first use: a converter keeps state while it
// works and must not be shared.
UConverter* gb18030()
{
    thread_local const std::unique_ptr<UConverter, ConverterCloser> converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* opened = ucnv_open("gb18030", &status);
        ucnv_setToUCallBack(opened, question_mark_per_byte, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(opened, replacement_for_surrogate, nullptr, nullptr, nullptr, &status);
        // The converter's table comes with ICU itself, so only a broken installation
        // lacks it.
        if (U_FAILURE(status)) {
            fatal_error("ICU has no gb18030 converter");
        }
        return std::unique_ptr<UConverter, ConverterCloser>(opened);
    }();
    return converter.get();
}

int32_t size_of(std::size_t size)
{
    return static_cast<int32_t>(size);
}

// Runs one ICU conversion into an output of room units, which the caller knows to be
// enough, and keeps what it wrote: nothing when the conversion failed.
template <typename Output, typename Convert>
Output converted(std::size_t room, Convert convert)
{
    Output output(room, {});
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = convert(output.data(), size_of(room), &status);
    output.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return output;
}

}  // namespace

namespace native_text {

std::u16string to_utf16(std::string_view text)
{
    // Each byte gives at most one UTF-16 unit, each question mark included.
    return converted<std::u16string>(text.size(), [&](UChar* out, int32_t room, UErrorCode* status) {
        return ucnv_toUChars(gb18030(), out, room, text.data(), size_of(text.size()), status);
    });
}

std::string from_utf16(std::u16string_view utf16)
{
    // Each unit gives at most four bytes, a lone surrogate's replacement included.
    return converted<std::string>(utf16.size() * 4, [&](char* out, int32_t room, UErrorCode* status) {
        return ucnv_fromUChars(gb18030(), out, room, utf16.data(), size_of(utf16.size()), status);
    });
}

std::string to_utf8(std::string_view text)
{
    // The UTF-16 from Text holds no lone surrogate, so it converts whole.
    const std::u16string utf16 = to_utf16(text);
    return converted<std::string>(utf16.size() * 3, [&](char* out, int32_t room, UErrorCode* status) {
        int32_t length = 0;
        u_strToUTF8(out, room, &length, utf16.data(), size_of(utf16.size()), status);
        return length;
    });
}

std::string from_utf8(std::string_view utf8)
{
    // Broken UTF-8 becomes U+FFFD, one for each maximal piece that could have begun a
    // character, as the Unicode standard recommends.
    return from_utf16(converted<std::u16string>(utf8.size(), [&](UChar* out, int32_t room, UErrorCode* status) {
        int32_t length = 0;
        u_strFromUTF8WithSub(out, room, &length, utf8.data(), size_of(utf8.size()), 0xFFFD, nullptr, status);
        return length;
    }));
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
