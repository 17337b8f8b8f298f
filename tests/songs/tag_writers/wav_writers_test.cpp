// WAV files made by ffmpeg, their names written by ffmpeg (a LIST chunk of INFO texts)
// or by mutagen (an ID3v2 tag in an "id3 " chunk, with a lyric frame), read back by
// read_song_details: the names and lyric are what the writer was given, and the length
// is mutagen's reading of it, rounded.

#include <gtest/gtest.h>

#include <cmath>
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
using testing::mutagen_length;
using testing::run;
using testing::TempFolder;
using testing::timed_lines_argument;
using testing::utf8_chars;

// The audio ffmpeg makes: silence of seconds in the sample format, at the rate, with
// the channels; with names, ffmpeg writes them in a LIST/INFO chunk.
struct Audio {
    int seconds;
    std::string codec;  // a PCM encoder of ffmpeg
    std::string rate;
    std::string channels;
};

// The song at path made by ffmpeg, with title and artist given as bytes (ffmpeg
// stores them as given) unless empty; no other INFO text.
bool make_wav(const std::string& path, const Audio& audio, const std::string& title, const std::string& artist)
{
    std::vector<std::string> command = {KEVRA_FFMPEG,
                                        "-v",
                                        "error",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "anullsrc=r=" + audio.rate + ":cl=" + audio.channels,
                                        "-t",
                                        std::to_string(audio.seconds),
                                        "-c:a",
                                        audio.codec,
                                        "-fflags",
                                        "+bitexact"};
    for (const auto& [key, value] : {std::pair{"title", title}, {"artist", artist}}) {
        if (!value.empty()) {
            command.insert(command.end(), {"-metadata", std::string(key) + "=" + value});
        }
    }
    command.push_back(path);
    return run(command);
}

void expect_length(const SongDetails& details, const std::string& path, int seconds)
{
    const double mutagen_seconds = mutagen_length(path);
    ASSERT_TRUE(details.length_seconds.has_value());
    EXPECT_EQ(*details.length_seconds, seconds);
    EXPECT_LE(std::abs(*details.length_seconds - mutagen_seconds), 0.5) << "mutagen: " << mutagen_seconds;
}

const Audio kMono8k{3, "pcm_s16le", "8000", "mono"};
const Audio kStereo44k{2, "pcm_s16le", "44100", "stereo"};
const Audio kUnsigned8Bit{4, "pcm_u8", "22050", "mono"};

// "晴天" and "周杰伦" in code page 936, as Chinese Windows programs write INFO texts.
constexpr const char* kSunnyGbk = "\xc7\xe7\xcc\xec";
constexpr const char* kJayGbk = "\xd6\xdc\xbd\xdc\xc2\xd7";

TEST(WavWriters, FfmpegInfoTexts)
{
    struct InfoCase {
        const char* name;
        Audio audio;
        std::string title;
        std::string artist;
    };
    const InfoCase cases[] = {
        {"8 kHz mono, ASCII names", kMono8k, "Hey Jude", "The Beatles"},
        {"44.1 kHz stereo, code page 936 names", kStereo44k, kSunnyGbk, kJayGbk},
        {"22.05 kHz 8-bit, a title of odd length", kUnsigned8Bit, "Odd", ""},
        {"no names", kMono8k, "", ""},
    };
    const TempFolder folder;
    int n = 0;
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = text_to_utf8(folder.child(Text("ffmpeg " + std::to_string(++n) + ".wav")));
        ASSERT_TRUE(make_wav(path, c.audio, c.title, c.artist));
        const SongDetails details = read_song_details(utf8_to_text(path));
        EXPECT_EQ(details.title, Text(c.title));
        EXPECT_EQ(details.singer, Text(c.artist));
        EXPECT_EQ(details.tag_found, !c.title.empty() || !c.artist.empty());
        EXPECT_EQ(details.lyric, "");
        expect_length(details, path, c.audio.seconds);
    }
}

TEST(WavWriters, MutagenId3Chunk)
{
    const std::string sunny(utf8_chars(u8"晴天 😀"));
    const std::string jay(utf8_chars(u8"周杰伦"));
    const std::string lines(utf8_chars(u8"第一行\n第二行"));
    struct Id3Case {
        const char* name;
        int version;
        int encoding;
        std::string title;  // UTF-8, or for encoding 0 the bytes to store
        std::string singer;
        std::string lyric_frame;
        std::string lyric;
        std::string expected_lyric;
    };
    const Id3Case cases[] = {
        {"2.3 UTF-16 with USLT", 3, 1, sunny, jay, "uslt", hex(lines), lines},
        {"2.4 UTF-8 with SYLT", 4, 3, sunny, jay, "sylt-ms", timed_lines_argument({{1000, "One"}, {61000, "Two"}}),
         "[00:01.00]One\n[01:01.00]Two\n"},
        {"2.4 code page 936 in ISO-8859-1", 4, 0, kSunnyGbk, kJayGbk, "uslt", hex("Plain"), "Plain"},
    };
    const TempFolder folder;
    int n = 0;
    for (const Id3Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = text_to_utf8(folder.child(Text("mutagen " + std::to_string(++n) + ".wav")));
        // INFO texts too, which the ID3v2 tag's names take the place of.
        ASSERT_TRUE(make_wav(path, kStereo44k, "Info Title", "Info Singer"));
        ASSERT_TRUE(run({KEVRA_PYTHON, KEVRA_WRITE_TAGS_SCRIPT, path, std::to_string(c.version),
                         std::to_string(c.encoding), hex(c.title), hex(c.singer), hex(""), c.lyric_frame, c.lyric}));
        const SongDetails details = read_song_details(utf8_to_text(path));
        EXPECT_EQ(details.title, c.encoding == 0 ? Text(c.title) : utf8_to_text(c.title));
        EXPECT_EQ(details.singer, c.encoding == 0 ? Text(c.singer) : utf8_to_text(c.singer));
        EXPECT_TRUE(details.tag_found);
        EXPECT_EQ(details.lyric, c.expected_lyric);
        expect_length(details, path, kStereo44k.seconds);
    }
}

}  // namespace
}  // namespace kevra
