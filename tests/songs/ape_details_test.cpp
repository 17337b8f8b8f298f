// Monkey's Audio files made byte by byte, read through read_song_details: the length
// from each header layout, the APE tag and the ID3v1 tag at the end, and damaged files.

#include <gtest/gtest.h>

#include <string>

#include "songs/song_details.h"
#include "support/ape_bytes.h"
#include "support/song_details_cases.h"
#include "support/song_files.h"
#include "support/song_tags.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::ape_header;
using testing::ape_item;
using testing::ape_tag;
using testing::ape_tag_frame;
using testing::ApeCounts;
using testing::kApeHasHeader;
using testing::old_ape_header;
using testing::song_details;

// Three frames of 73728 * 4 blocks but the last of 10,000: 599,824 blocks, 13.6 s at 44.1 kHz.
constexpr ApeCounts kThirteenPointSix{73728 * 4, 10000, 3, 44100};
// Stands for the frames, which the reader never looks at.
const std::string kFrames(3000, '\x55');

// Builds a version 3.99 file of 13.6 seconds: the header, the frame filler, then the given tag
// bytes. Those bytes therefore sit at the very end of the file, where the reader looks for tags.
// With no argument, nothing follows the frames.
std::string ape_file(const std::string& tags = {})
{
    return ape_header(3990, kThirteenPointSix) + kFrames + tags;
}

// The ID3v1 tag of tagged_song(), without the bytes before it.
std::string id3v1_tag(std::string_view title, std::string_view singer)
{
    // tagged_song puts its ID3v1 tag in its last 128 bytes, so the substring from size - 128 keeps
    // only that tag, ready to append after an APE file or an APE tag.
    const std::string song = testing::tagged_song(title, singer);
    return song.substr(song.size() - 128);
}

TEST(ApeDetails, TheLengthComesFromTheHeader)
{
    // The expected values here carry no names and tag_found false, only a length in whole seconds
    // rounded to nearest. 599,824 / 44,100 = 13.60 gives 14, 157,456 / 44,100 = 3.57 gives 4, and
    // 28,432 / 44,100 = 0.64 gives 1.
    const auto seconds = [](std::optional<int32_t> length) { return song_details("", "", false, length); };
    // The 48 kHz case has one frame of 48,000 * 3 final blocks, exactly 3 s. Each of these leaves
    // the length unknown: a zero sample rate, counts whose product these few thousand bytes cannot
    // hold, and a descriptor pointing past the end. An ID3v2 tag in front is passed over before
    // the header is read.
    testing::expect_details({
        {"3.99", ape_file(), seconds(14)},
        {"3.98, 48 kHz", ape_header(3980, {73728 * 4, 48000 * 3, 1, 48000}) + kFrames, seconds(3)},
        {"a descriptor longer than it is written", ape_header(3990, kThirteenPointSix, 64) + kFrames, seconds(14)},
        // 2 * 294,912 + 10,000 blocks at 44.1 kHz: 13.6 s.
        {"3.95: frames of 73728 * 4 blocks", old_ape_header(3950, 2000, {0, 10000, 3, 44100}) + kFrames, seconds(14)},
        // 2 * 73,728 + 10,000 blocks: 3.6 s.
        {"3.90: frames of 73728 blocks", old_ape_header(3900, 2000, {0, 10000, 3, 44100}) + kFrames, seconds(4)},
        {"3.80, extra high: frames of 73728 blocks", old_ape_header(3800, 4000, {0, 10000, 3, 44100}) + kFrames,
         seconds(4)},
        // 2 * 9,216 + 10,000 blocks: 0.64 s.
        {"3.80, normal: frames of 9216 blocks", old_ape_header(3800, 2000, {0, 10000, 3, 44100}) + kFrames, seconds(1)},
        {"no frames", ape_header(3990, {73728 * 4, 0, 0, 44100}) + kFrames, seconds(0)},
        {"a sample rate of 0", ape_header(3990, {73728 * 4, 10000, 3, 0}) + kFrames, seconds(std::nullopt)},
        {"more frames than the file could hold", ape_header(3990, {73728 * 4, 10000, 0xFFFFFFFF, 44100}) + kFrames,
         seconds(std::nullopt)},
        {"every count at its largest", ape_header(3990, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1}) + kFrames,
         seconds(std::nullopt)},
        {"a descriptor past the end", ape_header(3990, kThirteenPointSix).replace(8, 4, std::string("\xFF\xFF\0\0", 4)),
         seconds(std::nullopt)},
        {"an ID3v2 tag before the header is passed over",
         testing::id3v2_tag(3, 0, {testing::text_frame("TIT2", testing::latin1("Before"))}) + ape_file(), seconds(14)},
    });
}

TEST(ApeDetails, TakesTheNamesAndLyricFromTheApeTag)
{
    // The lyric is expected back byte for byte, still UTF-8 and with its CRLF, while names are
    // turned into the program's text.
    const std::string lyric = std::string(testing::utf8_chars(u8"晴天\r\n第二行"));
    // Keys match in any case but not as prefixes, which is why "Titles" gives nothing. A value
    // stops at its first zero byte, and items flagged 2 or 4 are passed over, so the later text
    // "Title" wins. The version 1 tag's size of 49 is its 32-byte footer plus the item's 8 bytes
    // of size and flags, "Title" with its zero (6) and "Old" (3).
    testing::expect_details({
        {"Title, Artist and Lyrics",
         ape_file(ape_tag({{"Title", "Hey Jude"}, {"Artist", "The Beatles"}, {"Lyrics", lyric}})),
         song_details("Hey Jude", "The Beatles", true, 14, lyric)},
        {"keys in any case", ape_file(ape_tag({{"TITLE", "T"}, {"artist", "A"}, {"LyRiCs", "L"}})),
         song_details("T", "A", true, 14, "L")},
        {"UTF-8 names become the program's text",
         ape_file(ape_tag({{"Title", std::string(testing::utf8_chars(u8"晴天 😀"))},
                           {"Artist", std::string(testing::utf8_chars(u8"周杰伦"))}})),
         song_details("\xc7\xe7\xcc\xec \x94\x39\xfc\x36", "\xd6\xdc\xbd\xdc\xc2\xd7", true, 14)},
        {"the first of several values", ape_file(ape_tag({{"Title", std::string("One\0Two", 7)}})),
         song_details("One", "", true, 14)},
        {"the first item of a key", ape_file(ape_tag({{"Artist", "First"}, {"ARTIST", "Second"}})),
         song_details("", "First", true, 14)},
        {"white space trimmed", ape_file(ape_tag({{"Title", " \tHey   Jude \n"}})),
         song_details("Hey Jude", "", true, 14)},
        {"binary items and links are no text",
         ape_file(ape_tag({{"Title", "Binary", 2}, {"Artist", "Link", 4}, {"Title", "Text"}})),
         song_details("Text", "", true, 14)},
        {"other keys", ape_file(ape_tag({{"Album", "Album"}, {"Titles", "No"}})), song_details("", "", true, 14)},
        {"a tag without items", ape_file(ape_tag({})), song_details("", "", true, 14)},
        {"a version 1 tag, without a header",
         ape_file(ape_item({"Title", "Old"}) + ape_tag_frame(1000, 32 + 8 + 6 + 3, 1, 0)),
         song_details("Old", "", true, 14)},
    });
}

TEST(ApeDetails, TheApeTagCountsBeforeTheId3v1Tag)
{
    // Once an APE tag is found its names stand alone: the ID3v1 singer does not fill the empty
    // singer. In the third case the comment's 3 + 93 bytes and the 32-byte footer make up the last
    // 128 bytes, yet the APE footer is still found. Without any tag the length is still read.
    testing::expect_details({
        {"an APE tag before an ID3v1 tag",
         ape_file(ape_tag({{"Title", "Ape Title"}}) + id3v1_tag("Id3 Title", "Id3 Singer")),
         song_details("Ape Title", "", true, 14)},
        {"an ID3v1 tag alone", ape_file(id3v1_tag("Id3 Title", "Id3 Singer")),
         song_details("Id3 Title", "Id3 Singer", true, 14)},
        // The 128 bytes before the footer begin with "TAG", as an ID3v1 tag would.
        {"an APE tag whose items end in what looks like an ID3v1 tag",
         ape_file(ape_tag({{"Title", "Ape"}, {"Comment", "TAG" + std::string(128 - 32 - 3, 'x')}})),
         song_details("Ape", "", true, 14)},
        {"no tag", ape_file(), song_details("", "", false, 14)},
    });
}

TEST(ApeDetails, DamagedFilesGiveWhatCanBeRead)
{
    const std::string tag = ape_tag({{"Title", "Title"}, {"Artist", "Artist"}});
    const std::string whole = ape_file(tag);
    // Tags from ape_tag have a 32-byte header before the items and a 32-byte footer after them.
    // These substrings split the tag so damaged frames can be put around the same items.
    const std::string footer = tag.substr(tag.size() - 32);
    const std::string items = tag.substr(32, tag.size() - 64);
    // Damage before the header's counts loses everything, while damage in a tag keeps the length.
    // A footer size of 0x7FFFFFFF reaching before the file's start still counts as a tag but gives
    // no names, and a size of 16 is smaller than the footer and so is no tag. Item counts are
    // bounded by the bytes: a huge count reads both items, a count of 1 only the first. Hand-built
    // sizes add up their parts: 32 + 8 + 6 + 4 + 8 + 7 + 4 = 69 for the footer, the "Title" item,
    // the bad item's size and flags, "Artist" with its zero, and "Lost".
    testing::expect_details({
        {"cut in the descriptor", whole.substr(0, 20), {}},
        {"cut in the header", whole.substr(0, 60), {}},
        {"cut in the tag", whole.substr(0, whole.size() - 10), song_details("", "", false, 14)},
        {"a tag reaching back before the file's start",
         ape_header(3990, kThirteenPointSix) + items + ape_tag_frame(2000, 0x7FFFFFFF, 2, 0),
         song_details("", "", true, 14)},
        {"a tag size smaller than its footer is no tag", ape_file(items + ape_tag_frame(2000, 16, 2, 0)),
         song_details("", "", false, 14)},
        {"an item count past the items", ape_file(items + ape_tag_frame(2000, 32 + items.size(), 0xFFFFFFFF, 0)),
         song_details("Title", "Artist", true, 14)},
        {"a count of fewer items than there are", ape_file(items + ape_tag_frame(2000, 32 + items.size(), 1, 0)),
         song_details("Title", "", true, 14)},
        {"an item's value past the items",
         ape_file(ape_item({"Title", "Kept"}) + testing::little_endian(0x7FFFFFFF) + testing::little_endian(0) +
                  "Artist" + '\0' + "Lost" + ape_tag_frame(2000, 32 + 8 + 6 + 4 + 8 + 7 + 4, 2, 0)),
         song_details("Kept", "", true, 14)},
        {"an item's key without its end",
         ape_file(ape_item({"Title", "Kept"}) + testing::little_endian(4) + testing::little_endian(0) + "Artist" +
                  ape_tag_frame(2000, 32 + 8 + 6 + 4 + 8 + 6, 2, 0)),
         song_details("Kept", "", true, 14)},
        {"zero bytes after MAC", "MAC " + std::string(600, '\0'), song_details("", "", false, std::nullopt)},
        {"a footer and nothing else", footer, {}},
    });
}

}  // namespace
}  // namespace kevra
