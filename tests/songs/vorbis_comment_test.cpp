// The Vorbis comment as FLAC, Ogg Vorbis and Ogg Opus files carry it: each case is read
// from all three, so that every container hands its comment to the same reading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "songs/song_details.h"
#include "support/flac_bytes.h"
#include "support/ogg_bytes.h"
#include "support/utf8.h"
#include "support/vorbis_comment_bytes.h"

namespace kevra {
namespace {

using testing::flac_song;
using testing::kFlacStreamInfo;
using testing::kFlacVorbisComment;
using testing::little_endian;
using testing::ogg_song;
using testing::opus_head;
using testing::opus_tags;
using testing::stream_info;
using testing::utf8_chars;
using testing::vorbis_comment;
using testing::vorbis_comment_header;
using testing::vorbis_identification;

// Each container holds ten seconds of audio.
std::string flac_with(const std::string& comment)
{
    // STREAMINFO of 441000 samples at 44100 Hz gives the ten seconds; the comment becomes the
    // VORBIS_COMMENT block's body.
    return flac_song({{kFlacStreamInfo, stream_info(44100, 441000)}, {kFlacVorbisComment, comment}});
}

// 441000 samples at 44100 Hz gives the same ten seconds as the FLAC.
std::string ogg_vorbis_with(const std::string& comment)
{
    return ogg_song(vorbis_identification(44100), vorbis_comment_header(comment), 441000);
}

std::string ogg_opus_with(const std::string& comment)
{
    // 480000 is ten seconds at Opus's 48 kHz rate, with the 312 given to opus_head added to it.
    return ogg_song(opus_head(312), opus_tags(comment), 480000 + 312);
}

// Copies the UTF-8 bytes into a std::string so they can be joined with plain strings.
std::string utf8(std::u8string_view text)
{
    return std::string(utf8_chars(text));
}

// Builds a whole song's bytes around a bare comment body.
struct Container {
    const char* name;
    std::string (*song)(const std::string& comment);
};

constexpr Container kContainers[] = {
    {"FLAC", flac_with},
    {"Ogg Vorbis", ogg_vorbis_with},
    {"Ogg Opus", ogg_opus_with},
};

// title and singer are Text in the program's code page, while lyric holds the bytes as written.
struct Case {
    const char* name;
    std::string comment;
    Text title;
    Text singer;
    std::string lyric;
};

// Every case is read from memory in each container with both names traced; tag_found is expected
// even for an empty or cut comment, and the length is always ten seconds.
void expect_read_from_each_container(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Container& container : kContainers) {
            SCOPED_TRACE(container.name);
            const std::string song = container.song(c.comment);
            const SongDetails details = read_song_details(MemoryBytes(song));
            EXPECT_EQ(details.title, c.title);
            EXPECT_EQ(details.singer, c.singer);
            EXPECT_EQ(details.lyric, c.lyric);
            EXPECT_TRUE(details.tag_found);
            EXPECT_EQ(details.length_seconds, 10);
        }
    }
}

// Keys match in any letter case; the first non-empty value counts, blank-only values such as " \t
// " counting as empty; LYRICS wins over UNSYNCEDLYRICS whatever their order.
TEST(VorbisComment, ReadsTheFieldsInAnyCaseTheFirstValueCounting)
{
    expect_read_from_each_container({
        {"upper-case keys",
         vorbis_comment({"TITLE=Hey Jude", "ARTIST=The Beatles", "ALBUM=Past Masters", "LYRICS=Hey Jude, don't"}),
         "Hey Jude", "The Beatles", "Hey Jude, don't"},
        {"keys in any letter case", vorbis_comment({"Title=Hey Jude", "aRtIsT=The Beatles", "lyrics=Hey Jude, don't"}),
         "Hey Jude", "The Beatles", "Hey Jude, don't"},
        {"a repeated key: the first value",
         vorbis_comment(
             {"TITLE=One", "ARTIST=Singer A", "title=Two", "ARTIST=Singer B", "LYRICS=First", "LYRICS=Second"}),
         "One", "Singer A", "First"},
        {"an empty value gives way to the next",
         vorbis_comment({"TITLE=", "TITLE= \t ", "TITLE=Third", "ARTIST=", "ARTIST=Singer"}), "Third", "Singer", ""},
        {"an empty LYRICS gives way to UNSYNCEDLYRICS", vorbis_comment({"LYRICS=", "UNSYNCEDLYRICS=Words"}), "", "",
         "Words"},
        {"LYRICS before UNSYNCEDLYRICS, whatever their order",
         vorbis_comment({"unsyncedlyrics=Unsynced", "Lyrics=Synced"}), "", "", "Synced"},
        {"UNSYNCEDLYRICS alone", vorbis_comment({"UnsyncedLyrics=Words"}), "", "", "Words"},
        {"no fields", vorbis_comment({}), "", "", ""},
    });
}

// Names are converted from UTF-8 and have their white space trimmed and collapsed, U+3000
// included; the lyric keeps its leading spaces and "\r\n"; keys must match whole, and entries
// without '=' are skipped.
TEST(VorbisComment, ConvertsTheNamesFromUtf8AndKeepsTheLyricAsWritten)
{
    const std::string lyric = utf8(u8"  故事的小黄花\r\n从出生那年就飘着\n");
    expect_read_from_each_container({
        {"Chinese names in the program's code page",
         vorbis_comment({utf8(u8"TITLE=晴天"), utf8(u8"ARTIST=周杰伦"), "LYRICS=" + lyric}), "\xc7\xe7\xcc\xec",
         "\xd6\xdc\xbd\xdc\xc2\xd7", lyric},
        // "한" (U+D55C) and U+1F600, which GBK lacks, in their four-byte GB18030 form.
        {"characters beyond GBK", vorbis_comment({utf8(u8"TITLE=한😀")}), "\x83\x36\x84\x33\x94\x39\xfc\x36", "", ""},
        {"white space in names trimmed and runs made one space",
         vorbis_comment({"TITLE=  Hey \t Jude\r\n", utf8(u8"ARTIST=\u3000The  Beatles")}), "Hey Jude", "The Beatles",
         ""},
        {"a value holding '='", vorbis_comment({"TITLE=1 + 1 = 2"}), "1 + 1 = 2", "", ""},
        {"keys that only begin like a field's, and entries without '='",
         vorbis_comment({"TITLES=No", "TITLE", "ARTISTSORT=No", "=No", "LYRICS", "ARTIST=Yes"}), "", "Yes", ""},
    });
}

TEST(VorbisComment, ReadsTheEntriesThatFitWhenLengthsRunPastTheEnd)
{
    const std::string title = "TITLE=Title";
    const std::string singer = "ARTIST=Singer";
    // Each entry is a 32-bit little-endian length followed by its text.
    const std::string entries = little_endian(static_cast<uint32_t>(title.size())) + title +
                                little_endian(static_cast<uint32_t>(singer.size())) + singer;
    // A 4-byte vendor string with its length, which comes before the entry count.
    const std::string vendor = little_endian(4) + "abcd";
    // The count is a limit and the end of the data is another: the entries that fit are kept, and
    // a vendor length running past the end leaves nothing.
    expect_read_from_each_container({
        {"a count past the entries", vendor + little_endian(0xFFFFFFFF) + entries, "Title", "Singer", ""},
        {"an entry whose length runs past the end: the entries before it",
         vendor + little_endian(3) + entries + little_endian(0x7FFFFFFF) + "LYRICS=Cut", "Title", "Singer", ""},
        {"a count smaller than the entries", vendor + little_endian(1) + entries, "Title", "", ""},
        {"a vendor length past the end", little_endian(0xFFFFFFF0) + "abcd" + little_endian(2) + entries, "", "",
         ""},
        {"cut inside the count", vendor + "\x02", "", "", ""},
        {"cut inside the vendor length", "\x04", "", "", ""},
        {"empty", "", "", "", ""},
    });
}

}  // namespace
}  // namespace kevra
