// The conversion steps through ICU, made to give the bytes that the Windows
// conversions give. ICU's "windows-936-2000" converter holds the Windows table of code
// page 936 and, as its fallbacks, nearly all of Windows' best-fit mappings (compared
// under Wine for every byte pair and every character of the Basic Multilingual Plane);
// what differs is handled here. Only the number of U+FFFD for a broken UTF-8 sequence
// stays different: ICU gives one per maximal invalid subpart, as Unicode recommends.

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/uniset.h>

#include <bit>
#include <bitset>
#include <cstring>
#include <string>

#include "core/fatal.h"
#include "lookup/code_page_steps.h"

namespace kevra {

namespace {

static_assert(std::endian::native == std::endian::little, "UTF-16 is held as little-endian units");

void set_bits(std::bitset<0x10000>& bits, const icu::UnicodeSet& set)
{
    for (int32_t range = 0; range < set.getRangeCount(); ++range) {
        for (UChar32 c = set.getRangeStart(range); c <= set.getRangeEnd(range) && c <= 0xFFFF; ++c) {
            bits.set(static_cast<std::size_t>(c));
        }
    }
}

struct Converters {
    UConverter* utf8 = nullptr;
    UConverter* gbk = nullptr;
    // The characters of the Basic Multilingual Plane that code page 936 maps, directly
    // or by best fit, and those that may compose with the character before them. Bit
    // tables, since the composition pass asks for every unit of a page.
    std::bitset<0x10000> gbk_mapped;
    std::bitset<0x10000> combines_back;
    const icu::Normalizer2* nfc = nullptr;

    Converters()
    {
        UErrorCode status = U_ZERO_ERROR;
        utf8 = ucnv_open("UTF-8", &status);
        gbk = ucnv_open("windows-936-2000", &status);
        nfc = icu::Normalizer2::getNFCInstance(status);
        ucnv_setToUCallBack(gbk, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        icu::UnicodeSet mapped;
        ucnv_getUnicodeSet(gbk, mapped.toUSet(), UCNV_ROUNDTRIP_AND_FALLBACK_SET, &status);
        // ICU's fallbacks give these half-width arrows and the half-width white circle
        // control bytes (ESC, CAN, SUB, EM, TAB); Windows has no code for them.
        mapped.remove(0xFFE9, 0xFFEC).remove(0xFFEE);
        set_bits(gbk_mapped, mapped);
        // The characters whose NFC quick check says "maybe" are those that compose
        // with a character before them.
        set_bits(combines_back, icu::UnicodeSet(u"[:NFC_QC=Maybe:]", status));
        // The converters, their tables and the composition data come with ICU itself.
        if (U_FAILURE(status)) {
            fatal_error("ICU: a code page converter or the composition data is missing");
        }
        ucnv_setFallback(gbk, true);
    }
    ~Converters()
    {
        ucnv_close(utf8);
        ucnv_close(gbk);
    }
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
};

// One pair of converters per thread, opened on first use: opening costs far more than
// converting a keyword.
Converters& converters()
{
    thread_local Converters open;
    return open;
}

ByteSet units_to_bytes(std::u16string_view units)
{
    std::string bytes(units.size() * 2, '\0');
    std::memcpy(bytes.data(), units.data(), bytes.size());
    return ByteSet(std::move(bytes));
}

// The units of u after Windows' composition check: a unit followed by a mark that composes with it becomes
// the composed character when code page 936 maps that character, and the pair is done;
// a second mark does not compose further. Where 936 lacks the composed character the
// two stay apart. Then every unit that 936 does not map becomes "?", as on Windows: a
// surrogate pair gives two, and no character is skipped (ICU's own substitution skips
// those that are ignorable by default, such as zero-width spaces).
std::u16string compose_for_gbk(const ByteSet& u, const Converters& c)
{
    const std::size_t count = static_cast<std::size_t>(bytes_length(u) / 2);
    const auto unit_at = [&u](std::size_t i) {
        char16_t unit = 0;
        std::memcpy(&unit, u.data() + 2 * i, sizeof unit);
        return unit;
    };
    std::u16string units(count, u'\0');
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char16_t unit = unit_at(i);
        if (i + 1 < count && c.combines_back[unit_at(i + 1)]) {
            const UChar32 composed = c.nfc->composePair(unit, unit_at(i + 1));
            if (composed >= 0 && composed <= 0xFFFF && c.gbk_mapped[static_cast<std::size_t>(composed)]) {
                unit = static_cast<char16_t>(composed);
                ++i;
            }
        }
        units[out++] = c.gbk_mapped[unit] ? unit : u'?';
    }
    units.resize(out);
    return units;
}

}  // namespace

ByteSet gbk_to_utf16(const Text& t)
{
    if (t.empty()) {
        return {};
    }
    UConverter* gbk = converters().gbk;
    ucnv_resetToUnicode(gbk);
    // The text and its terminator. Every byte gives at most one unit.
    const char* source = t.data();
    const char* const end = source + t.length() + 1;
    std::u16string units(static_cast<std::size_t>(t.length()) + 1, u'\0');
    UChar* target = units.data();
    UChar* const target_end = target + units.size();
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(gbk, &target, target_end, &source, end, nullptr, true, &status);
        if (status != U_ILLEGAL_CHAR_FOUND && status != U_INVALID_CHAR_FOUND && status != U_TRUNCATED_CHAR_FOUND) {
            break;
        }
        // ICU stops after a lead byte whose next byte cannot be its second; Windows
        // reads the two as one character it does not know, unless the next is the
        // terminator.
        char invalid[4];
        int8_t invalid_length = sizeof invalid;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(gbk, invalid, &invalid_length, &ignored);
        *target++ = u'?';
        if (invalid_length == 1 && source < end && *source != '\0') {
            ++source;
        }
        ucnv_resetToUnicode(gbk);
    }
    units.resize(static_cast<std::size_t>(target - units.data()));
    return units_to_bytes(units);
}

ByteSet utf16_to_utf8(const ByteSet& u)
{
    if (bytes_length(u) < 2) {
        return {};
    }
    std::u16string units(static_cast<std::size_t>(bytes_length(u) / 2), u'\0');
    std::memcpy(units.data(), u.data(), units.size() * 2);
    // At most three bytes per unit; a surrogate without its partner gives U+FFFD in
    // three bytes too.
    std::string bytes(units.size() * 3, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converters().utf8, bytes.data(), static_cast<int32_t>(bytes.size()),
                                           units.data(), static_cast<int32_t>(units.size()), &status);
    bytes.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return ByteSet(std::move(bytes));
}

ByteSet utf8_to_utf16(const ByteSet& b)
{
    if (b.empty()) {
        return {};
    }
    // Every byte gives at most one unit: a four-byte sequence gives two, a broken one
    // at most one U+FFFD per byte.
    std::u16string units(static_cast<std::size_t>(b.length()), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converters().utf8, units.data(), static_cast<int32_t>(units.size()),
                      reinterpret_cast<const char*>(b.data()), b.length(), &status);
    units.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return units_to_bytes(units);
}

Text utf16_to_gbk(const ByteSet& u)
{
    Converters& c = converters();
    const std::u16string units = compose_for_gbk(u, c);
    if (units.empty()) {
        return {};
    }
    // At most two bytes per unit.
    std::string bytes(units.size() * 2, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(c.gbk, bytes.data(), static_cast<int32_t>(bytes.size()), units.data(),
                                           static_cast<int32_t>(units.size()), &status);
    bytes.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    // Text ends at the first zero byte, as a zero unit ends the text on Windows.
    return Text(std::move(bytes));
}

}  // namespace kevra
