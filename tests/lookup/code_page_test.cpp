/*
 * Tests the converters between code page 936 and the web. encode_keyword turns a code page 936
 * keyword into percent-escaped UTF-8, and decode_page undoes the escapes and reads the bytes as
 * UTF-8 into code page 936. The step functions convert among code page 936, UTF-16 and UTF-8.
 * Results for broken UTF-8 depend on which converter the build uses, which this_builds_converter
 * reports.
 */
#include "lookup/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "code_page_test.h"
#include "lookup/code_page_steps.h"

// Expected texts written in Chinese are GBK bytes (the sources are compiled with a
// GB18030 execution character set); UTF-8 input is written as "\x" escapes.

namespace kevra {
namespace {

using namespace std::literals;

// Raw bytes in and out; either side may be code page 936 or UTF-8, depending on the function under
// test.
struct CodeCase {
    const char* name;
    Text input;
    Text expected;
};

// Only ASCII digits and letters pass unchanged; every other byte of the UTF-8 form becomes a
// capital %XX, even - . _ and ~. A lead byte without a valid trail becomes '?', escaped as %3F,
// and takes the next byte with it: "A\xA1\x7F" gives "A%3F".
TEST(EncodeKeyword, EscapesEveryUtf8ByteButAsciiDigitsAndLetters)
{
    const CodeCase cases[] = {
        {"digits and letters kept", "abcXYZ019", "abcXYZ019"},
        {"empty keyword", "", ""},
        {"space", " ", "%20"},
        {"tab", "\t", "%09"},
        {"plus", "+", "%2B"},
        {"unreserved marks escaped too", "-._~", "%2D%2E%5F%7E"},
        {"Chinese as UTF-8", "歌词", "%E6%AD%8C%E8%AF%8D"},
        {"mixed", "Let It Be 歌", "Let%20It%20Be%20%E6%AD%8C"},
        {"byte 0x80 is the euro sign", "\x80", "%E2%82%AC"},
        {"byte 0xFF is a private-use character", "\xFF", "%EF%A3%B5"},
        {"lead byte at the end", "A\xB8", "A%3F"},
        // Windows reads a lead byte and the byte after it as one unknown character.
        {"lead byte before a byte that cannot follow it", "\x81 A", "%3FA"},
        {"lead byte before DEL", "A\xA1\x7F", "A%3F"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encode_keyword(c.input), c.expected);
    }
}

// Every %XX becomes a byte before the UTF-8 reading, so escaped and raw halves of one character
// join. Escapes are read loosely: the two bytes after % are always consumed, a trailing % adds
// nothing, a lone digit still makes a byte, %00 is dropped and + stays a plus.
TEST(DecodePage, TurnsEscapesIntoBytesAndReadsThemAsUtf8)
{
    const CodeCase cases[] = {
        {"ASCII without escapes", "<li>Let It Be</li>", "<li>Let It Be</li>"},
        {"empty page", "", ""},
        {"upper-case escapes", "%E6%AD%8C%E8%AF%8D", "歌词"},
        {"lower-case escapes", "%e6%ad%8c%e8%af%8d", "歌词"},
        {"unescaped UTF-8", "\xE6\xAD\x8C\xE8\xAF\x8D", "歌词"},
        {"escaped and unescaped halves of one character", "%E6\xAD\x8C", "歌"},
        {"plus stays", "a+b", "a+b"},
        {"escaped plus", "a%2Bb", "a+b"},
        {"%00 adds nothing", "a%00b", "ab"},
        {"% at the end adds nothing", "abc%", "abc"},
        {"%4 at the end adds 0x40", "abc%4", "abc@"},
        {"both bytes after % are taken", "%4\"x", ">x"},
        // 16 * -2 - 2 = -34, whose low 8 bits are 0xDE: a lone lead byte of UTF-8.
        {"% before two non-digits adds 0xDE", "100%\">x", "100?x"},
        {"escape of a percent sign", "%25", "%"},
        {"a page in code page 936 is not UTF-8", "a\xB8\xE8\xB4\xCA\xCF\xC2\xD4\xD8z", "a???????z"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_page(c.input), c.expected);
    }
}

// A base letter and one following combining mark are composed first, so decomposed and precomposed
// forms give the same bytes. A second mark stays apart and becomes '?'. Where code page 936 lacks
// the composed character, the pair either stays apart or a best fit picks a near character.
TEST(DecodePage, ComposesABaseLetterWithOneFollowingMark)
{
    const CodeCase cases[] = {
        {"e and acute", "e\xCC\x81", "\xA8\xA6"},
        {"escaped e and acute", "e%CC%81", "\xA8\xA6"},
        {"u and diaeresis", "u\xCC\x88", "\xA8\xB9"},
        {"pinyin u with diaeresis and grave", "\xC3\xBC\xCC\x80", "\xA8\xB8"},
        {"a and macron", "a\xCC\x84", "\xA8\xA1"},
        {"o and caron", "o\xCC\x8C", "\xA8\xAF"},
        {"a second mark is not chained", "u\xCC\x88\xCC\x81", "\xA8\xB9?"},
        {"Cyrillic I and breve", "\xD0\x98\xCC\x86", "\xA7\xAB"},
        {"less-than and long solidus", "<\xCC\xB8", "\xA1\xDA"},
        {"composed character missing: a and ring stay apart", "a\xCC\x8A", "a?"},
        // The composed capital has no code of its own; Windows' best fit gives the small one.
        {"capital A and grave", "A\xCC\x80", "\xA8\xA4"},
        {"Y and acute: best fit is Y", "Y\xCC\x81", "Y"},
        {"mark without a base", "\xCC\x81", "?"},
        {"precomposed e with acute", "\xC3\xA9", "\xA8\xA6"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_page(c.input), c.expected);
    }
}

TEST(DecodePage, GivesAQuestionMarkForEachUnitThatCodePage936Lacks)
{
    const CodeCase cases[] = {
        {"emoji, two units", "\xF0\x9F\x98\x80", "??"},
        {"a with ring", "\xC3\xA5", "?"},
        {"zero-width space is not skipped", "a\xE2\x80\x8B" "b", "a?b"},
        {"byte order mark is not skipped", "\xEF\xBB\xBF" "a", "?a"},
        {"half-width arrow is no control byte", "\xEF\xBF\xA9", "?"},
        {"replacement character", "%EF%BF%BD", "?"},
        {"euro sign", "\xE2\x82\xAC", "\x80"},
        {"capital A with grave by best fit", "\xC3\x80", "\xA8\xA4"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_page(c.input), c.expected);
    }
}

// Every broken piece becomes U+FFFD, which code page 936 writes as "?". Windows and ICU
// cut some broken sequences into a different number of pieces: ICU gives one U+FFFD
// for each maximal invalid subpart, as Unicode recommends; Windows (as Wine measures
// it) gives fewer, and loses the byte after a cut-short lead at the end of the input.
struct MalformedCase {
    const char* name;
    Text page;
    // The result expected with the Windows converter, and with ICU too unless with_icu is set.
    Text on_windows;
    // Empty where ICU gives the same.
    Text with_icu = {};
};

// Rows with a third text are where the converters cut differently: an overlong three-byte slash
// gives two '?' on Windows and three with ICU.
TEST(DecodePage, ReplacesWhatIsNotUtf8)
{
    const MalformedCase cases[] = {
        {"lone continuation byte", "a\x80z", "a?z"},
        {"escaped continuation byte", "a%BFz", "a?z"},
        {"two-byte lead before ASCII", "\xC2" "A", "?A"},
        {"three-byte sequence cut short inside", "\xE6\xAD" "AB", "?AB"},
        {"three-byte sequence cut short at the end", "A\xE6\xAD", "A?"},
        {"four-byte sequence cut short", "\xF0\x9F\x98" "A", "?A"},
        {"three-byte lead, ASCII, then more", "\xE6" "AB", "?AB"},
        {"three-byte lead and ASCII at the end", "\xE6" "A", "?", "?A"},
        {"escaped three-byte lead and ASCII at the end", "%E6A", "?", "?A"},
        {"overlong NUL", "\xC0\x80", "??"},
        {"escaped overlong NUL", "%C0%80", "??"},
        {"overlong three-byte slash", "\xE0\x80\xAF", "??", "???"},
        {"overlong four-byte", "\xF0\x80\x80\x80", "???", "????"},
        {"encoded high surrogate", "\xED\xA0\x80", "??", "???"},
        {"escaped high surrogate", "%ED%A0%80", "??", "???"},
        {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", "????", "??????"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "???", "????"},
        {"escaped above U+10FFFF", "%F4%90%80%80", "???", "????"},
        {"lead byte F5", "\xF5\x80\x80\x80", "????"},
        {"five-byte form", "\xF8\x88\x80\x80\x80", "?????"},
        {"bytes FE and FF", "\xFE\xFF", "??"},
        {"0xDE from a malformed escape at the end", "100%\">", "100?"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty with_icu means ICU agrees, so the Windows text serves both builds.
        const bool icu_differs = this_builds_converter() == Converter::Icu && !c.with_icu.empty();
        EXPECT_EQ(decode_page(c.page), icu_differs ? c.with_icu : c.on_windows);
    }
}

// Lays each UTF-16 unit out as two bytes, low byte first, to match the byte output of the step
// functions: u"a" gives 'a' then a zero byte.
std::string units(std::u16string_view utf16)
{
    std::string bytes;
    for (const char16_t unit : utf16) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A non-empty result converted from code page 936 ends with a zero unit or byte. utf16_to_utf8
// keeps a zero unit it is given, and utf8_to_utf16 adds none. Empty input gives empty output with
// no terminator.
TEST(CodePageSteps, CarryTheTextsTerminatorFromCodePage936ToUtf8)
{
    // The sv literals keep the embedded zero, where a plain literal would end.
    EXPECT_EQ(gbk_to_utf16("歌a").view(), units(u"\u6B4Ca\0"sv));
    EXPECT_EQ(gbk_to_utf16("").view(), "");
    EXPECT_EQ(utf16_to_utf8(ByteSet(units(u"\u6B4Ca\0"sv))).view(), "\xE6\xAD\x8C" "a\0"sv);
    EXPECT_EQ(gbk_to_utf8("歌").view(), "\xE6\xAD\x8C\0"sv);
    EXPECT_EQ(gbk_to_utf8("").view(), "");
    EXPECT_EQ(utf8_to_utf16(ByteSet("\xE6\xAD\x8C" "a"sv)).view(), units(u"\u6B4Ca"));
    EXPECT_EQ(utf8_to_gbk(ByteSet("\xE6\xAD\x8C"sv)), Text("歌"));
}

// Broken input is replaced rather than refused: a lone continuation byte and a lone high surrogate
// each become U+FFFD.
TEST(CodePageSteps, ReplaceBrokenInputWithTheReplacementCharacter)
{
    EXPECT_EQ(utf8_to_utf16(ByteSet("a\x80"sv)).view(), units(u"a\uFFFD"));
    EXPECT_EQ(utf16_to_utf8(ByteSet(units(u"\xD800" "a"))).view(), "\xEF\xBF\xBD" "a");
}

TEST(CodePageSteps, ReadTheUtf16ToItsFirstZeroUnitInCodePage936)
{
    // utf16_to_gbk stops at the first zero unit, so "b" is dropped.
    EXPECT_EQ(utf16_to_gbk(ByteSet(units(u"a\u6B4C\0b"sv))), Text("a歌"));
    // A last odd byte is no unit.
    EXPECT_EQ(utf16_to_gbk(ByteSet(units(u"ab") + "c")), Text("ab"));
}

}  // namespace
}  // namespace kevra
