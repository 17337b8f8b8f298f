#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/os_text.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::utf8_chars;

struct ConversionCase {
    const char* name;
    std::string_view text;
    std::u8string_view utf8;
    std::u16string_view utf16;
};

// Each row converts both ways between the same three spellings.
const std::vector<ConversionCase> kConversions = {
    {"ASCII", "Song - 01.mp3", u8"Song - 01.mp3", u"Song - 01.mp3"},
    {"GBK", "\xB8\xE8\xB4\xCA", u8"歌词", u"歌词"},
    {"GBK with 0x5C as a second byte", "\x95\x5C", u8"昞", u"昞"},
    {"Latin letters GBK has", "\xA8\xA6\xA8\xB9", u8"éü", u"éü"},
    {"Korean in four bytes", "\x83\x36\x84\x33", u8"한", u"한"},
    {"emoji beyond the first plane", "\x94\x39\xC1\x39", u8"🎵", u"🎵"},
    {"mixed", "a\xB8\xE8\x83\x36\x84\x33\x94\x39\xC1\x39z", u8"a歌한🎵z", u"a歌한🎵z"},
};

TEST(OsText, ConvertsBothWays)
{
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(c.name);
        const Text text(c.text);
        EXPECT_EQ(text_to_utf8(text), utf8_chars(c.utf8));
        EXPECT_EQ(utf8_to_text(utf8_chars(c.utf8)), text);
        EXPECT_EQ(text_to_utf16(text), c.utf16);
        EXPECT_EQ(utf16_to_text(c.utf16), text);
        EXPECT_EQ(path_to_text(text_to_path(text)), text);
    }
}

TEST(OsText, LongTextsConvertWhole)
{
    std::string text;
    std::u8string utf8;
    for (int i = 0; i < 3000; ++i) {
        text += "a\xB8\xE8\x83\x36\x84\x33\x94\x39\xC1\x39";
        utf8 += u8"a歌한🎵";
    }
    EXPECT_EQ(text_to_utf8(Text(text)), utf8_chars(utf8));
    EXPECT_EQ(utf8_to_text(utf8_chars(utf8)), Text(text));
    EXPECT_EQ(utf16_to_text(text_to_utf16(Text(text))), Text(text));
}

TEST(OsText, EmptyStaysEmpty)
{
    EXPECT_EQ(text_to_utf8(Text()), "");
    EXPECT_EQ(utf8_to_text(""), Text());
    EXPECT_EQ(text_to_utf16(Text()), u"");
    EXPECT_EQ(utf16_to_text(u""), Text());
}

// The replacement character U+FFFD as Text holds it.
constexpr std::string_view kReplacement = "\x84\x31\xA4\x37";

TEST(OsText, BrokenInputGetsReplacementsAndTheRestConverts)
{
    EXPECT_EQ(text_to_utf8(Text("a\x81")), "a?") << "a lead byte without its second byte";
    EXPECT_EQ(text_to_utf16(Text("a\x81")), u"a?") << "a lead byte without its second byte";

    const Text expected = concat_text("a", kReplacement, "z");
    EXPECT_EQ(utf8_to_text("a\xC3z"), expected) << "UTF-8 with a cut character";
    const char16_t lone_surrogate[] = {u'a', 0xD800, u'z'};
    EXPECT_EQ(utf16_to_text(std::u16string_view(lone_surrogate, 3)), expected) << "UTF-16 with a lone surrogate";

    EXPECT_EQ(utf8_to_text("a\xE6\xAD"), concat_text("a", kReplacement)) << "UTF-8 cut at its end";
    EXPECT_EQ(utf8_to_text(utf8_chars(u8"歌")), Text("\xB8\xE8")) << "the next conversion starts afresh";
}

}  // namespace
}  // namespace kevra
