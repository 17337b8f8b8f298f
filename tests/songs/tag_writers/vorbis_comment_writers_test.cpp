// FLAC, Ogg Vorbis and Ogg Opus files tagged by mutagen and ffmpeg, read back by
// read_song_details: the names and the lyric are what the writer was given, and the
// length is mutagen's reading of it, rounded. The audio is made by ffmpeg at the start
// of the test.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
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

// Hands back the literal's bytes unchanged as a std::string, since a u8 literal already holds
// UTF-8.
std::string utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// Audio without tags, made once: name, file extension, seconds and the encoder's options.
struct Audio {
    const char* name;
    const char* extension;
    int seconds;
    // Placed after the lavfi sine input and before the output path; ffmpeg takes the container
    // from the output's extension, so no format option is needed.
    std::vector<std::string> options;
};

// Each name is both the base file's stem and the key that cases give to audio_named; the two FLAC
// entries differ in rate, channels and length, so a case can pick either layout.
const Audio kAudio[] = {
    {"flac", ".flac", 3, {"-c:a", "flac"}},
    {"flac 96 kHz stereo", ".flac", 2, {"-ar", "96000", "-ac", "2", "-c:a", "flac"}},
    {"vorbis", ".ogg", 4, {"-c:a", "libvorbis"}},
    {"opus", ".opus", 5, {"-c:a", "libopus"}},
};

// Linear search by name; a case naming audio that kAudio lacks throws invalid_argument, so a
// mistyped name fails the test at once.
const Audio& audio_named(std::string_view name)
{
    for (const Audio& audio : kAudio) {
        if (name == audio.name) {
            return audio;
        }
    }
    throw std::invalid_argument("no audio named " + std::string(name));
}

// One entry the writer is told to store, with the key in the letter case given, so cases can test
// case and repeated keys.
struct Entry {
    std::string key;
    std::string value;  // UTF-8
};

// What the song's details should give (UTF-8).
struct Expected {
    std::string title;
    std::string singer;
    std::string lyric;
};

// audio names a kAudio entry, whose extension also ends the song's file name.
struct WriterCase {
    const char* name;
    const char* audio;
    std::vector<Entry> entries;
    Expected expected;
};

const std::string kLongLyric = [] {
    std::string lyric;
    for (int line = 1; lyric.size() < 100 * 1000; ++line) {
        lyric +=
            "[00:" + std::to_string(line % 60) + ".00]" + utf8(u8"故事的小黄花 line ") + std::to_string(line) + "\n";
    }
    return lyric;
}();

class VorbisCommentWriters : public ::testing::Test {
protected:
    // Makes each base file once for the whole suite; every test copies or reads from these, so no
    // case tags the shared audio itself.
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        for (const Audio& audio : kAudio) {
            std::vector<std::string> command = {KEVRA_FFMPEG,
                                                "-v",
                                                "error",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "sine=frequency=440:duration=" + std::to_string(audio.seconds)};
            command.insert(command.end(), audio.options.begin(), audio.options.end());
            command.push_back(base(audio));
            ASSERT_TRUE(run(command)) << audio.name;
        }
    }
    // Resetting folder_ to null leaves no pointer to the deleted folder between suites.
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    // Names go through utf8_to_text so case names with spaces, commas and non-ASCII reach the
    // folder as written.
    static std::string path_of(const std::string& name) { return text_to_utf8(folder_->child(utf8_to_text(name))); }
    static std::string base(const Audio& audio) { return path_of(std::string(audio.name) + audio.extension); }
    // For example "mutagen FLAC, upper-case keys.flac"; names differ within each writer's cases,
    // which matters because copy_file fails when the target already exists.
    static std::string song(const std::string& writer, const WriterCase& c)
    {
        return path_of(writer + " " + c.name + audio_named(c.audio).extension);
    }

    // Takes the arguments by value so the interpreter and script can be put in front; the first
    // given argument is the script's action, such as "comment", "drop-comment" or "id3v2".
    static void run_script(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {KEVRA_PYTHON, KEVRA_TAG_VORBIS_COMMENT_SCRIPT});
        ASSERT_TRUE(run(arguments));
    }

    // Has mutagen replace the song's comment with the entries.
    static void write_comment(const std::string& path, const std::vector<Entry>& entries)
    {
        // One key=hex(value) line per entry in a side file: hex keeps the lyric's newlines and
        // non-ASCII bytes from breaking the line format, and binary mode keeps newlines from being
        // translated.
        const std::string entries_path = path + ".entries";
        {
            std::ofstream out(entries_path, std::ios::binary);
            for (const Entry& entry : entries) {
                out << entry.key << '=' << hex(entry.value) << '\n';
            }
        }
        // Runs only after the inner block has closed the stream, so the script reads the whole
        // file.
        run_script({"comment", path, entries_path});
    }

    // Reads the song back and compares it with what was written and with mutagen's length.
    static void expect_read_back(const std::string& path, const Expected& expected)
    {
        // The sizes are compared first and the lyrics only as a bool, so a mismatch of a 100 KB
        // lyric reports two numbers instead of printing both texts.
        const SongDetails details = read_song_details(utf8_to_text(path));
        EXPECT_EQ(details.title, utf8_to_text(expected.title));
        EXPECT_EQ(details.singer, utf8_to_text(expected.singer));
        EXPECT_TRUE(details.tag_found);
        EXPECT_EQ(details.lyric.size(), expected.lyric.size());
        EXPECT_TRUE(details.lyric == expected.lyric);
        // The script's "length" action prints mutagen's seconds, parsed with stod; the reader must
        // agree to within half a second.
        const std::optional<std::string> mutagen_length =
            output_of({KEVRA_PYTHON, KEVRA_TAG_VORBIS_COMMENT_SCRIPT, "length", path});
        ASSERT_TRUE(mutagen_length.has_value());
        const double mutagen_seconds = std::stod(*mutagen_length);
        ASSERT_TRUE(details.length_seconds.has_value());
        EXPECT_LE(std::abs(*details.length_seconds - mutagen_seconds), 0.5) << "mutagen: " << mutagen_seconds;
    }

    static TempFolder* folder_;
};

TempFolder* VorbisCommentWriters::folder_ = nullptr;

// The expected values for the plain ASCII cases of both writers.
const Expected kPlainNames{"Hey Jude", "The Beatles", "Hey Jude, don't make it bad\nTake a sad song\n"};

// Covers keys in any case, repeated keys, an empty LYRICS falling back to UNSYNCEDLYRICS,
// characters beyond GBK, and a 100 KB lyric; several cases share one base audio, each on its own
// copy.
const WriterCase kMutagenCases[] = {
    {"FLAC, upper-case keys",
     "flac",
     {{"TITLE", "Hey Jude"}, {"ARTIST", "The Beatles"}, {"ALBUM", "Past Masters"}, {"LYRICS", kPlainNames.lyric}},
     kPlainNames},
    {"Ogg Vorbis, lower-case keys",
     "vorbis",
     {{"title", "Hey Jude"}, {"artist", "The Beatles"}, {"lyrics", kPlainNames.lyric}},
     kPlainNames},
    {"Ogg Opus, keys in mixed case, repeated",
     "opus",
     {{"Title", "Hey Jude"},
      {"TITLE", "Let It Be"},
      {"Artist", "The Beatles"},
      {"artist", "Paul McCartney"},
      {"Lyrics", kPlainNames.lyric},
      {"LYRICS", "Second"}},
     kPlainNames},
    {"FLAC, an empty LYRICS and UNSYNCEDLYRICS",
     "flac 96 kHz stereo",
     {{"TITLE", "Hey Jude"}, {"ARTIST", "The Beatles"}, {"LYRICS", ""}, {"UNSYNCEDLYRICS", kPlainNames.lyric}},
     kPlainNames},
    {"Ogg Vorbis, Chinese and characters beyond GBK",
     "vorbis",
     {{"TITLE", utf8(u8"晴天 한국 😀")},
      {"ARTIST", utf8(u8"周杰伦")},
      {"UNSYNCEDLYRICS", utf8(u8"故事的小黄花\n从出生那年就飘着\n")}},
     {utf8(u8"晴天 한국 😀"), utf8(u8"周杰伦"), utf8(u8"故事的小黄花\n从出生那年就飘着\n")}},
    {"FLAC, a 100 KB lyric",
     "flac",
     {{"TITLE", "Long"}, {"ARTIST", "Singer"}, {"LYRICS", kLongLyric}},
     {"Long", "Singer", kLongLyric}},
    {"Ogg Vorbis, a 100 KB lyric over many pages",
     "vorbis",
     {{"TITLE", "Long"}, {"ARTIST", "Singer"}, {"LYRICS", kLongLyric}},
     {"Long", "Singer", kLongLyric}},
    {"Ogg Opus, a 100 KB lyric over many pages",
     "opus",
     {{"LYRICS", kLongLyric}, {"TITLE", "Long"}, {"ARTIST", "Singer"}},
     {"Long", "Singer", kLongLyric}},
};

TEST_F(VorbisCommentWriters, Mutagen)
{
    for (const WriterCase& c : kMutagenCases) {
        SCOPED_TRACE(c.name);
        const std::string path = song("mutagen", c);
        std::filesystem::copy_file(base(audio_named(c.audio)), path);
        write_comment(path, c.entries);
        expect_read_back(path, c.expected);
    }
}

// With a Vorbis comment, the comment's names are expected over the ID3v2 tag's; without one, the
// ID3v2 names are read.
TEST_F(VorbisCommentWriters, MutagenId3v2TagInFrontOfFlac)
{
    const WriterCase with_comment{"FLAC with an ID3v2 tag in front and a comment",
                                  "flac",
                                  {{"TITLE", "Vorbis Title"}, {"ARTIST", "Vorbis Singer"}},
                                  {"Vorbis Title", "Vorbis Singer", ""}};
    const WriterCase without_comment{"FLAC with an ID3v2 tag in front and no comment",
                                     "flac 96 kHz stereo",
                                     {},
                                     {"Id3 Title", utf8(u8"周杰伦"), ""}};
    for (const WriterCase* c : {&with_comment, &without_comment}) {
        SCOPED_TRACE(c->name);
        const std::string path = song("mutagen", *c);
        std::filesystem::copy_file(base(audio_named(c->audio)), path);
        // No entries means the comment is removed rather than written empty, so the second case
        // truly has none.
        if (c->entries.empty()) {
            run_script({"drop-comment", path});
        } else {
            write_comment(path, c->entries);
        }
        // The ID3v2 tag is added last, after the comment is written or dropped.
        run_script({"id3v2", path, hex("Id3 Title"), hex(utf8(u8"周杰伦"))});
        expect_read_back(path, c->expected);
    }
}

// ffmpeg writes each key as it is given.
const WriterCase kFfmpegCases[] = {
    {"FLAC, lower-case keys",
     "flac",
     {{"title", "Hey Jude"}, {"artist", "The Beatles"}, {"lyrics", kPlainNames.lyric}},
     kPlainNames},
    {"Ogg Vorbis, upper-case keys",
     "vorbis",
     {{"TITLE", "Hey Jude"}, {"ARTIST", "The Beatles"}, {"UNSYNCEDLYRICS", kPlainNames.lyric}},
     kPlainNames},
    {"Ogg Opus, Chinese names",
     "opus",
     {{"title", utf8(u8"晴天 한국 😀")}, {"artist", utf8(u8"周杰伦")}, {"lyrics", kPlainNames.lyric}},
     {utf8(u8"晴天 한국 😀"), utf8(u8"周杰伦"), kPlainNames.lyric}},
    {"Ogg Vorbis, a 100 KB lyric over many pages",
     "vorbis",
     {{"title", "Long"}, {"artist", "Singer"}, {"lyrics", kLongLyric}},
     {"Long", "Singer", kLongLyric}},
    {"Ogg Opus, a 100 KB lyric over many pages",
     "opus",
     {{"title", "Long"}, {"artist", "Singer"}, {"lyrics", kLongLyric}},
     {"Long", "Singer", kLongLyric}},
};

// ffmpeg writes a new file from the base with the streams copied, so no copy_file is needed;
// values go in as raw arguments, not hex.
TEST_F(VorbisCommentWriters, Ffmpeg)
{
    for (const WriterCase& c : kFfmpegCases) {
        SCOPED_TRACE(c.name);
        const std::string path = song("ffmpeg", c);
        std::vector<std::string> command = {KEVRA_FFMPEG, "-v",  "error", "-i", base(audio_named(c.audio)),
                                            "-c",         "copy"};
        for (const Entry& entry : c.entries) {
            command.insert(command.end(), {"-metadata", entry.key + "=" + entry.value});
        }
        command.push_back(path);
        ASSERT_TRUE(run(command));
        expect_read_back(path, c.expected);
    }
}

}  // namespace
}  // namespace kevra
