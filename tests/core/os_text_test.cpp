/*
 * Checks the conversions between Text, whose bytes are in the system code page, and UTF-8, UTF-16
 * and file-system paths. Table rows, long inputs and empty inputs are converted both ways, and a
 * sweep over every code point checks that nothing is lost. One test writes a file under a UTF-8
 * name, then finds and opens it through Text. The last test checks that broken input gets
 * replacement characters while the rest still converts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/directory_search.h"
#include "core/files.h"
#include "core/os_text.h"
#include "core/path.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::TempFolder;
using testing::utf8_chars;

// text holds the Text bytes; utf8 and utf16 spell the same characters.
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
    // Private-use characters that later editions of GB18030 moved elsewhere, kept at
    // the two-byte codes the code page has for them.
    {"private use beside GBK", "\xFE\x6C\xA6\xD9\xFE\xA0", u8"\uE831\uE78D\uE864", u"\uE831\uE78D\uE864"},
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
        // A path made from the Text must also give the same Text back.
        EXPECT_EQ(path_to_text(text_to_path(text)), text);
    }
}

TEST(OsText, LongTextsConvertWhole)
{
    std::string text;
    std::u8string utf8;
    // Each repeat is 11 Text bytes, so 3000 repeats give 33000 bytes; a conversion that stopped
    // part-way would show as a shorter result.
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

// Builds a surrogate pair above U+FFFF. For U+1F3B5, c - 0x10000 is 0xF3B5; its top ten bits 0x3C
// give 0xD83C and its low ten bits 0x3B5 give 0xDFB5.
void append_utf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

// Every character but the surrogates goes into a Text and comes back, from UTF-16 and
// from UTF-8. The characters go in blocks; a block that does not come back whole is
// taken apart to name the characters that were lost.
TEST(OsText, EveryCharacterSurvivesTheTripBothWays)
{
    // 512 code points per block makes 2176 blocks up to U+10FFFF. Code point 0 is skipped because
    // a Text ends at its first zero byte, and the surrogates are skipped because alone they are no
    // characters.
    constexpr char32_t kBlock = 512;
    for (char32_t first = 0; first <= 0x10FFFF; first += kBlock) {
        std::u16string block;
        for (char32_t c = std::max<char32_t>(first, 1); c < first + kBlock; ++c) {
            if (c < 0xD800 || c > 0xDFFF) {
                append_utf16(block, c);
            }
        }
        const Text text = utf16_to_text(block);
        const std::string utf8 = text_to_utf8(text);
        // The whole block is checked at once. Only a block that fails is tried again one code
        // point at a time, so the failure messages name each lost character.
        if (text_to_utf16(text) == block && utf8_to_text(utf8) == text && text_to_utf16(utf8_to_text(utf8)) == block) {
            continue;
        }
        for (char32_t c = std::max<char32_t>(first, 1); c < first + kBlock; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) {
                continue;
            }
            std::u16string one;
            append_utf16(one, c);
            EXPECT_EQ(text_to_utf16(utf16_to_text(one)), one) << std::hex << "U+" << static_cast<uint32_t>(c);
            EXPECT_EQ(text_to_utf16(utf8_to_text(text_to_utf8(utf16_to_text(one)))), one)
                << std::hex << "U+" << static_cast<uint32_t>(c) << " by UTF-8";
        }
    }
}

// A song whose name holds a private-use character is listed under its own name, and
// that name opens it.
TEST(OsText, NameWithPrivateUseCharacterIsListedAndOpens)
{
    TempFolder folder;
    const std::string song = testing::tagged_song("Title", "Singer");
    // The file is made through std::filesystem with a UTF-8 name, not through Text, so the
    // directory listing is what turns the name into Text.
    std::ofstream(text_to_path(folder.path()) / std::filesystem::path(u8"a\uE831b.mp3"), std::ios::binary) << song;

    DirectorySearch search(concat_text(with_trailing_separator(folder.path()), "*.mp3"));
    const std::optional<DirectoryEntry> entry = search.next();
    ASSERT_TRUE(entry);
    // The name comes back with the two-byte code that the private-use row of kConversions gives
    // for U+E831.
    EXPECT_EQ(entry->name, Text("a\xFE\x6C" "b.mp3"));

    const FileNumber file = open_file(folder.child(entry->name));
    ASSERT_NE(file, 0);
    EXPECT_EQ(file_length(file), static_cast<int64_t>(song.size()));
    // Reading "TAG" at 128 bytes before the end shows that the opened file holds the song that was
    // written, not just a file of the same length.
    ASSERT_TRUE(file_seek(file, kSeekFromStart, static_cast<int64_t>(song.size()) - 128));
    EXPECT_EQ(file_read_bytes(file, 3).view(), "TAG");
    close_file(file);
}

// The replacement character U+FFFD as Text holds it.
constexpr std::string_view kReplacement = "\x84\x31\xA4\x37";

TEST(OsText, BrokenInputGetsReplacementsAndTheRestConverts)
{
    // A lead byte with nothing after it becomes a question mark, while broken UTF-8 and UTF-16
    // become U+FFFD.
    EXPECT_EQ(text_to_utf8(Text("a\x81")), "a?") << "a lead byte without its second byte";
    EXPECT_EQ(text_to_utf16(Text("a\x81")), u"a?") << "a lead byte without its second byte";

    const Text expected = concat_text("a", kReplacement, "z");
    EXPECT_EQ(utf8_to_text("a\xC3z"), expected) << "UTF-8 with a cut character";
    const char16_t lone_surrogate[] = {u'a', 0xD800, u'z'};
    EXPECT_EQ(utf16_to_text(std::u16string_view(lone_surrogate, 3)), expected) << "UTF-16 with a lone surrogate";

    EXPECT_EQ(utf8_to_text("a\xE6\xAD"), concat_text("a", kReplacement)) << "UTF-8 cut at its end";
    // After input cut inside a character, a whole character converts normally, so no partial bytes
    // are carried into the next call.
    EXPECT_EQ(utf8_to_text(utf8_chars(u8"歌")), Text("\xB8\xE8")) << "the next conversion starts afresh";
}

}  // namespace
}  // namespace kevra
