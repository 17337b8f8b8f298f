// MP4 (AAC) and WMA songs tagged by mutagen and ffmpeg, read back by
// read_song_details: the title, singer and lyric are what the writer was given, and the
// length is mutagen's reading of it. The audio is made by ffmpeg at the start of the
// test, with the movie of the MP4 files after the audio (ffmpeg's way) and before it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/os_text.h"
#include "songs/song_details.h"
#include "songs/tag_writers/run_program.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::hex;
using testing::output_of;
using testing::run;
using testing::TempFolder;

struct Format {
    const char* extension;
    const char* mutagen_name;  // as write_container_tags.py names it
    const char* ffmpeg_lyric_key;
};
const Format kM4a{".m4a", "mp4", "lyrics"};
const Format kWma{".wma", "asf", "WM/Lyrics"};

// Audio without tags, made once: name, format, seconds and the encoder's options.
struct Audio {
    const char* name;
    const Format* format;
    int seconds;
    std::vector<std::string> options;
};

const Audio kAudio[] = {
    {"aac", &kM4a, 3, {"-c:a", "aac"}},
    {"aac movie first", &kM4a, 4, {"-c:a", "aac", "-movflags", "+faststart"}},
    {"aac 8 kHz mono", &kM4a, 5, {"-c:a", "aac", "-ar", "8000", "-ac", "1", "-b:a", "12k"}},
    {"wmav2", &kWma, 3, {"-c:a", "wmav2"}},
    {"wmav2 22 kHz mono", &kWma, 4, {"-c:a", "wmav2", "-ar", "22050", "-ac", "1", "-b:a", "32k"}},
};

const Audio& audio_named(const std::string& name)
{
    for (const Audio& audio : kAudio) {
        if (name == audio.name) {
            return audio;
        }
    }
    throw std::invalid_argument(name);
}

std::string utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// What a writer is given, in UTF-8; a zero character separates several values.
struct Tags {
    std::string title;
    std::string singer;
    std::string lyric;
    int cover_bytes = 0;  // cover art of that size, when not 0
};

const Tags kEnglish{"Hey Jude (Remastered 2015)", "The Beatles", "Hey Jude, don't make it bad\nTake a sad song"};
// Korean and an emoji beside the Chinese: characters beyond GBK.
const Tags kChinese{utf8(u8"晴天 한국 😀"), utf8(u8"周杰伦"), utf8(u8"故事的小黄花\n从出生那年就飘着")};
const Tags kSeveralValues{std::string("First Title\0Second Title", 24), std::string("One\0Two", 7),
                          std::string("First lyric\0Second lyric", 24)};
const Tags kWithCover{"Title", "Singer", "Lyric", 60000};

std::string first_value(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

class ContainerWriters : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        for (const Audio& audio : kAudio) {
            std::vector<std::string> command = {KEVRA_FFMPEG, "-v", "error", "-f", "lavfi", "-i",
                                                "sine=frequency=440:duration=" + std::to_string(audio.seconds)};
            command.insert(command.end(), audio.options.begin(), audio.options.end());
            command.push_back(base(audio));
            ASSERT_TRUE(run(command)) << audio.name;
        }
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    static std::string path_of(const std::string& name, const Format& format)
    {
        return text_to_utf8(folder_->child(Text(name + format.extension)));
    }
    static std::string base(const Audio& audio) { return path_of(audio.name, *audio.format); }

    // Reads the song back and compares it with what the writer was given and with
    // mutagen's length.
    static void expect_read_back(const std::string& path, const Tags& tags)
    {
        const SongDetails details = read_song_details(utf8_to_text(path));
        EXPECT_EQ(details.title, utf8_to_text(first_value(tags.title)));
        EXPECT_EQ(details.singer, utf8_to_text(first_value(tags.singer)));
        EXPECT_EQ(details.lyric, first_value(tags.lyric));
        EXPECT_TRUE(details.tag_found);
        const std::optional<std::string> oracle = output_of({KEVRA_PYTHON, KEVRA_MUTAGEN_LENGTH_SCRIPT, path});
        ASSERT_TRUE(oracle.has_value());
        const double mutagen_seconds = std::stod(*oracle);
        ASSERT_TRUE(details.length_seconds.has_value());
        // Rounded from a duration that may differ from mutagen's by the encoder's delay.
        EXPECT_LE(std::abs(*details.length_seconds - mutagen_seconds), 0.6) << "mutagen: " << mutagen_seconds;
    }

    static TempFolder* folder_;
};

TempFolder* ContainerWriters::folder_ = nullptr;

struct WriterCase {
    const char* name;
    const char* audio;
    const Tags* tags;
};

const WriterCase kMutagenCases[] = {
    {"MP4, English", "aac", &kEnglish},
    {"MP4, Chinese", "aac movie first", &kChinese},
    {"MP4, several values", "aac 8 kHz mono", &kSeveralValues},
    {"MP4, cover art", "aac", &kWithCover},
    {"WMA, English", "wmav2", &kEnglish},
    {"WMA, Chinese", "wmav2 22 kHz mono", &kChinese},
    {"WMA, several values", "wmav2", &kSeveralValues},
    {"WMA, cover art", "wmav2 22 kHz mono", &kWithCover},
};

TEST_F(ContainerWriters, Mutagen)
{
    for (const WriterCase& c : kMutagenCases) {
        SCOPED_TRACE(c.name);
        const Audio& audio = audio_named(c.audio);
        const std::string path = path_of(std::string("mutagen ") + c.name, *audio.format);
        std::filesystem::copy_file(base(audio), path);
        std::vector<std::string> command = {KEVRA_PYTHON,           KEVRA_WRITE_CONTAINER_TAGS_SCRIPT,
                                            audio.format->mutagen_name, path,
                                            hex(c.tags->title),      hex(c.tags->singer),
                                            hex(c.tags->lyric)};
        if (c.tags->cover_bytes != 0) {
            command.push_back(std::to_string(c.tags->cover_bytes));
        }
        ASSERT_TRUE(run(command));
        expect_read_back(path, *c.tags);
    }
}

// ffmpeg writes the movie after the audio unless told to move it first.
struct FfmpegCase {
    const char* name;
    const char* audio;
    const Tags* tags;
    std::vector<std::string> options;
};

const FfmpegCase kFfmpegCases[] = {
    {"MP4, English", "aac", &kEnglish, {}},
    {"MP4, Chinese, the movie first", "aac", &kChinese, {"-movflags", "+faststart"}},
    {"WMA, English", "wmav2", &kEnglish, {}},
    {"WMA, Chinese", "wmav2 22 kHz mono", &kChinese, {}},
};

TEST_F(ContainerWriters, Ffmpeg)
{
    for (const FfmpegCase& c : kFfmpegCases) {
        SCOPED_TRACE(c.name);
        const Audio& audio = audio_named(c.audio);
        const std::string path = path_of(std::string("ffmpeg ") + c.name, *audio.format);
        std::vector<std::string> command = {KEVRA_FFMPEG, "-v", "error", "-i", base(audio), "-c", "copy",
                                            "-metadata", "title=" + c.tags->title, "-metadata",
                                            "artist=" + c.tags->singer, "-metadata",
                                            std::string(audio.format->ffmpeg_lyric_key) + "=" + c.tags->lyric};
        command.insert(command.end(), c.options.begin(), c.options.end());
        command.push_back(path);
        ASSERT_TRUE(run(command));
        expect_read_back(path, *c.tags);
    }
}

}  // namespace
}  // namespace kevra
