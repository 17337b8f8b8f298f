// MP3 songs whose ID3v2 tag mutagen wrote with a lyric frame (USLT, or SYLT timed in
// milliseconds or MPEG frames) in each text encoding, read back by read_song_details:
// the lyric is what mutagen was given (SYLT as LRC lines), the names still read.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "songs/song_details.h"
#include "core/os_text.h"
#include "support/temp_folder.h"
#include "support/utf8.h"
#include "writer_programs.h"

namespace kevra {
namespace {

using testing::hex;
using testing::run;
using testing::TempFolder;
using testing::timed_lines_argument;
using testing::utf8_chars;

struct LyricCase {
    const char* name;
    int version;
    int encoding;  // the ID3v2 text encoding number
    // UTF-8, or for encoding 0 the very bytes (code page 936) to store.
    std::string title;
    std::string lyric_frame;  // as write_tags.py names it
    std::string lyric;        // write_tags.py's argument
    std::string expected_lyric;
};

const std::string kSunny(utf8_chars(u8"晴天"));
const std::string kLines(utf8_chars(u8"晴天\n刮风这天 我试过握着你手\r\nLast line 😀"));

const std::vector<LyricCase>& cases()
{
    static const std::vector<LyricCase> all = {
        {"2.3 USLT UTF-16", 3, 1, kSunny, "uslt", hex(kLines), kLines},
        {"2.4 USLT UTF-16BE", 4, 2, kSunny, "uslt", hex(kLines), kLines},
        {"2.4 USLT UTF-8", 4, 3, kSunny, "uslt", hex(kLines), kLines},
        // "晴天" in code page 936 on both sides, as Chinese tag editors store it.
        {"2.3 USLT GBK in ISO-8859-1", 3, 0, "\xc7\xe7\xcc\xec", "uslt", hex("\xc7\xe7\xcc\xec"), kSunny},
        {"2.3 SYLT in milliseconds, UTF-16", 3, 1, kSunny, "sylt-ms",
         timed_lines_argument({{0, kSunny}, {1999, "Second"}, {65432, "Minute"}, {6000000, "Long"}}),
         "[00:00.00]" + kSunny + "\n[00:01.99]Second\n[01:05.43]Minute\n[100:00.00]Long\n"},
        {"2.4 SYLT in milliseconds, UTF-8", 4, 3, kSunny, "sylt-ms",
         timed_lines_argument({{500, "One"}, {1500, std::string(utf8_chars(u8"二 😀"))}}),
         "[00:00.50]One\n[00:01.50]" + std::string(utf8_chars(u8"二 😀")) + "\n"},
        {"2.3 SYLT in milliseconds, ISO-8859-1", 3, 0, "Title", "sylt-ms", timed_lines_argument({{2500, "Plain"}}),
         "[00:02.50]Plain\n"},
        {"2.4 SYLT in MPEG frames gives none", 4, 3, kSunny, "sylt-frames", timed_lines_argument({{38, "Frames"}}), ""},
    };
    return all;
}

TEST(Id3LyricWriters, Mutagen)
{
    const TempFolder folder;
    const std::string audio = text_to_utf8(folder.child("audio.mp3"));
    ASSERT_TRUE(run({KEVRA_FFMPEG, "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:a",
                     "libmp3lame", "-id3v2_version", "0", audio}));
    int n = 0;
    for (const LyricCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = text_to_utf8(folder.child(Text("song " + std::to_string(++n) + ".mp3")));
        std::filesystem::copy_file(audio, path);
        ASSERT_TRUE(
            run({KEVRA_PYTHON, KEVRA_WRITE_TAGS_SCRIPT, path, std::to_string(c.version), std::to_string(c.encoding),
                 hex(c.title), hex("Singer"), hex("Album"), c.lyric_frame, c.lyric}));
        const SongDetails details = read_song_details(utf8_to_text(path));
        EXPECT_EQ(details.lyric, c.expected_lyric);
        EXPECT_EQ(details.title, c.encoding == 0 ? Text(c.title) : utf8_to_text(c.title));
        EXPECT_EQ(details.singer, Text("Singer"));
    }
}

}  // namespace
}  // namespace kevra
