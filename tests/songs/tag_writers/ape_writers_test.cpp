// Monkey's Audio files made byte by byte (Debian has no encoder), tagged by mutagen's
// APEv2 writer, read back by read_song_details: the names and lyric are what mutagen
// was given, and the length is mutagen's reading of the same header, rounded.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "songs/song_details.h"
#include "core/os_text.h"
#include "support/ape_bytes.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"
#include "support/utf8.h"
#include "writer_programs.h"

namespace kevra {
namespace {

using testing::ape_header;
using testing::ApeCounts;
using testing::hex;
using testing::mutagen_length;
using testing::old_ape_header;
using testing::run;
using testing::TempFolder;
using testing::utf8_chars;

// One APE file to write and read back: its header bytes, the whole seconds expected, the writer's
// items, whether an ID3v1 tag follows, and the title, singer and lyric expected.
struct ApeWriterCase {
    const char* name;
    std::string header;
    int seconds;
    std::vector<std::string> items;  // KEY=VALUE arguments of write_ape_tags.py, values hex UTF-8
    bool id3v1_after;                // an ID3v1 tag appended after mutagen's tag
    Text title;
    Text singer;
    std::string lyric;
};

// Frames of 73728 * 4 blocks: the last of 10,000 after two whole ones is 13.6 s at 44.1 kHz.
constexpr ApeCounts kThirteenPointSix{73728 * 4, 10000, 3, 44100};
// The same 4000 bytes follow every header, so only the header's counts differ from case to case in
// what the length is read from.
const std::string kFrames(4000, '\x55');

// Builds one KEY=VALUE argument for the writer script. The value travels in hexadecimal so that
// zero bytes, as in the several-values case, and line breaks survive the command line.
std::string item(const std::string& key, std::string_view value)
{
    return key + "=" + hex(value);
}

TEST(ApeWriters, MutagenApeTag)
{
    // The lyric holds CRLF and a character beyond the BMP, and it is compared as a std::string, so
    // it must come back byte for byte.
    const std::string lyric(utf8_chars(u8"晴天\r\n刮风这天 😀"));
    const ApeWriterCase cases[] = {
        {"3.99, Title, Artist and Lyrics",
         ape_header(3990, kThirteenPointSix),
         14,
         {item("Title", utf8_chars(u8"晴天")), item("Artist", utf8_chars(u8"周杰伦")), item("Lyrics", lyric)},
         false,
         "\xc7\xe7\xcc\xec",
         "\xd6\xdc\xbd\xdc\xc2\xd7",
         lyric},
        {"3.98, keys in upper case",
         ape_header(3980, {73728 * 4, 48000 * 2, 1, 48000}),
         2,
         {item("TITLE", "Hey Jude"), item("ARTIST", "The Beatles"), item("LYRICS", "Hey Jude, don't")},
         false,
         "Hey Jude",
         "The Beatles",
         "Hey Jude, don't"},
        {"3.95, the older header, keys in lower case",
         old_ape_header(3950, 2000, kThirteenPointSix),
         14,
         {item("title", "Old"), item("artist", "Header")},
         false,
         "Old",
         "Header",
         ""},
        {"3.90, several values: the first",
         old_ape_header(3900, 3000, {0, 4000, 9, 22050}),
         27,
         {item("Title", std::string("One\0Two", 7)), item("Artist", std::string("First\0Second", 12))},
         false,
         "One",
         "First",
         ""},
        {"an ID3v1 tag after the APE tag",
         ape_header(3990, kThirteenPointSix),
         14,
         {item("Title", "Ape Title")},
         true,
         "Ape Title",
         "",
         ""},
    };
    // One folder serves all cases, and n numbers the files so that each case writes a fresh song.
    const TempFolder folder;
    int n = 0;
    for (const ApeWriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Text path = folder.write(Text("song " + std::to_string(++n) + ".ape"), c.header + kFrames);
        const std::string utf8_path = text_to_utf8(path);
        // The script gets the UTF-8 form of the folder's path, followed by the items.
        std::vector<std::string> command = {KEVRA_PYTHON, KEVRA_WRITE_APE_TAGS_SCRIPT, utf8_path};
        command.insert(command.end(), c.items.begin(), c.items.end());
        ASSERT_TRUE(run(command));
        // The file is rewritten as its own bytes plus the last 128 bytes of a tagged song, where
        // an ID3v1 tag sits. The title expected is still the APE one.
        if (c.id3v1_after) {
            const std::string id3v1 = testing::tagged_song("V1 Title", "V1 Singer");
            folder.write(Text("song " + std::to_string(n) + ".ape"),
                         testing::read_whole_file(path).bytes + id3v1.substr(id3v1.size() - 128));
        }
        const SongDetails details = read_song_details(path);
        EXPECT_EQ(details.title, c.title);
        EXPECT_EQ(details.singer, c.singer);
        EXPECT_TRUE(details.tag_found);
        EXPECT_EQ(details.lyric, c.lyric);
        // The whole seconds must match exactly and lie within 0.5 of mutagen's reading. For
        // example, 13.6 s rounds to 14, a difference of 0.4.
        const double mutagen_seconds = mutagen_length(utf8_path);
        ASSERT_TRUE(details.length_seconds.has_value());
        EXPECT_EQ(*details.length_seconds, c.seconds);
        EXPECT_LE(std::abs(*details.length_seconds - mutagen_seconds), 0.5) << "mutagen: " << mutagen_seconds;
    }
}

}  // namespace
}  // namespace kevra
