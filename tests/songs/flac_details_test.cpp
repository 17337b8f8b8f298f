// FLAC files made byte by byte, read through read_song_details: the length from
// STREAMINFO, the walk over the metadata blocks, an ID3v2 tag in front, and damaged
// files. What the Vorbis comment gives is covered by vorbis_comment_test.cpp.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "songs/song_details.h"
#include "support/flac_bytes.h"
#include "support/read_recorder.h"
#include "support/song_details_cases.h"
#include "support/song_files.h"
#include "support/temp_folder.h"
#include "support/vorbis_comment_bytes.h"

namespace kevra {
namespace {

using testing::expect_details;
using testing::flac_block;
using testing::flac_frames;
using testing::flac_song;
using testing::id3v2_tag;
using testing::kFlacPadding;
using testing::kFlacPicture;
using testing::kFlacStreamInfo;
using testing::kFlacVorbisComment;
using testing::latin1;
using testing::ReadRecorder;
using testing::stream_info;
using testing::TempFolder;
using testing::text_frame;
using testing::vorbis_comment;

// 441,000 samples at 44,100 Hz is exactly 10 seconds, the length that kCommentRead and kLengthOnly
// expect.
const std::string kTenSeconds = stream_info(44100, 441000);
const std::string kComment = vorbis_comment({"TITLE=Title", "ARTIST=Singer", "LYRICS=Words"});

// Takes tag_found and seconds explicitly, because cases here pair a length with or without a tag
// and a tag with or without a length.
SongDetails details(Text title, Text singer, bool tag_found, std::optional<int32_t> seconds, std::string lyric = {})
{
    SongDetails details;
    details.title = std::move(title);
    details.singer = std::move(singer);
    details.tag_found = tag_found;
    details.length_seconds = seconds;
    details.lyric = std::move(lyric);
    return details;
}

// kCommentRead is what a file with kTenSeconds and kComment gives once the comment is read;
// kLengthOnly is what remains when reading stops before the comment.
const SongDetails kCommentRead = details("Title", "Singer", true, 10, "Words");
const SongDetails kLengthOnly = details("", "", false, 10);

TEST(FlacDetails, TheLengthIsTheTotalSamplesOverTheRate)
{
    struct LengthCase {
        const char* name;
        std::string stream_info;
        std::string padding;
        std::optional<int32_t> seconds;
    };
    // Seconds round to nearest: 504,000 / 48,000 = 10.5 gives 11, and 503,520 / 48,000 = 10.49
    // gives 10. At 8 kHz, 2^36 - 1 samples is about 8.6 million seconds, more than a file this
    // small is allowed to hold, so the length is unknown, as it is with a total of 0 or a rate of
    // 0.
    const LengthCase cases[] = {
        {"ten seconds at 44.1 kHz", kTenSeconds, "", 10},
        {"10.5 seconds round up", stream_info(48000, 504000), "", 11},
        {"10.49 seconds round down", stream_info(48000, 503520), "", 10},
        // 2^36 - 1 samples at 1,048,575 Hz: 65,536.06 seconds, which the file's bytes can hold.
        {"every bit of the total and the rate", stream_info(0xFFFFF, 0xFFFFFFFFF), std::string(65536, '\0'), 65536},
        {"a total the file's bytes cannot hold", stream_info(8000, 0xFFFFFFFFF), "", std::nullopt},
        {"an unknown total", stream_info(44100, 0), "", std::nullopt},
        {"a rate of 0", stream_info(0, 441000), "", std::nullopt},
        {"a STREAMINFO too short to hold the total", kTenSeconds.substr(0, 17), "", std::nullopt},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // STREAMINFO is always the first block here and padding follows it, so only the padding
        // changes the file's size, which the largest case needs.
        const std::string song = flac_song({{kFlacStreamInfo, c.stream_info}, {kFlacPadding, c.padding}});
        EXPECT_EQ(read_song_details(MemoryBytes(song)).length_seconds, c.seconds);
    }
}

TEST(FlacDetails, WalksTheBlocksUntilTheLastOne)
{
    const std::string picture(3000, '\x44');
    const std::string frames = flac_frames();
    // The walk passes seek table (type 3), picture and padding blocks, and the first comment wins.
    // STREAMINFO counts only as the first block. A last-block flag stops the walk even when more
    // blocks follow, while without flags the walk stops at the frames. An invalid type or a size
    // past the end ends the walk but keeps the length already read. All-zero bytes after the
    // marker give the empty result.
    expect_details({
        {"the comment after a seek table, a picture and padding",
         flac_song({{kFlacStreamInfo, kTenSeconds},
                    {3, std::string(180, '\0')},
                    {kFlacPicture, picture},
                    {kFlacPadding, std::string(8192, '\0')},
                    {kFlacVorbisComment, kComment}}),
         kCommentRead},
        {"no comment: no tag", flac_song({{kFlacStreamInfo, kTenSeconds}, {kFlacPicture, picture}}), kLengthOnly},
        {"the first of two comments",
         flac_song({{kFlacStreamInfo, kTenSeconds},
                    {kFlacVorbisComment, kComment},
                    {kFlacVorbisComment, vorbis_comment({"TITLE=Second"})}}),
         kCommentRead},
        {"an empty comment block is a tag without names",
         flac_song({{kFlacStreamInfo, kTenSeconds}, {kFlacVorbisComment, ""}}), details("", "", true, 10)},
        {"a STREAMINFO after the first block is not the stream's",
         flac_song({{kFlacVorbisComment, kComment}, {kFlacStreamInfo, kTenSeconds}}),
         details("Title", "Singer", true, std::nullopt, "Words")},
        {"blocks after the last one are not read",
         "fLaC" + flac_block(kFlacStreamInfo, kTenSeconds, true) + flac_block(kFlacVorbisComment, kComment, true) +
             frames,
         kLengthOnly},
        {"no last-block flag: the frame's sync code ends the blocks",
         "fLaC" + flac_block(kFlacStreamInfo, kTenSeconds, false) + flac_block(kFlacVorbisComment, kComment, false) +
             frames,
         kCommentRead},
        {"a block of the invalid type 127 ends the walk",
         "fLaC" + flac_block(kFlacStreamInfo, kTenSeconds, false) + flac_block(127, std::string(16, '\0'), false) +
             flac_block(kFlacVorbisComment, kComment, true) + frames,
         kLengthOnly},
        {"a block whose size runs past the end ends the walk",
         "fLaC" + flac_block(kFlacStreamInfo, kTenSeconds, false) +
             flac_block(kFlacPadding, std::string(10, '\0'), false, 0xFFFFFF) +
             flac_block(kFlacVorbisComment, kComment, true) + frames,
         kLengthOnly},
        {"a block that ends exactly at the end of the file",
         "fLaC" + flac_block(kFlacStreamInfo, kTenSeconds, false) + flac_block(kFlacVorbisComment, kComment, false),
         kCommentRead},
        {"zero bytes after the marker: empty blocks, none of them last", "fLaC" + std::string(100000, '\0'), {}},
        {"the marker alone", "fLaC", {}},
    });
}

TEST(FlacDetails, AnId3v2TagInFrontGivesTheNamesWhenThereIsNoComment)
{
    const std::string tag =
        id3v2_tag(3, 0, {text_frame("TIT2", latin1("Id3 Title")), text_frame("TPE1", latin1("Id3 Singer"))}, 64);
    const std::string without_comment = flac_song({{kFlacStreamInfo, kTenSeconds}});
    // Names come from the ID3v2 tag in front only when there is no comment block. A comment
    // without names still counts as the tag and hides the ID3v2 names.
    expect_details({
        {"a tag and a comment: the comment's names",
         tag + flac_song({{kFlacStreamInfo, kTenSeconds}, {kFlacVorbisComment, kComment}}), kCommentRead},
        {"a tag and a comment without names: the comment counts",
         tag + flac_song({{kFlacStreamInfo, kTenSeconds}, {kFlacVorbisComment, vorbis_comment({})}}),
         details("", "", true, 10)},
        {"a tag without a comment: the tag's names", tag + without_comment,
         details("Id3 Title", "Id3 Singer", true, 10)},
        {"a tag without frames and no comment", id3v2_tag(4, 0, {}, 10) + without_comment, details("", "", true, 10)},
    });
}

TEST(FlacDetails, ACutFileGivesWhatItsBytesHold)
{
    const std::string song = flac_song(
        {{kFlacStreamInfo, kTenSeconds}, {kFlacVorbisComment, kComment}, {kFlacPadding, std::string(100, '\0')}});
    // The comment block starts after the 4-byte marker, STREAMINFO's 4-byte block header and its
    // body; the padding starts after the comment's own 4-byte header and body.
    const std::size_t comment_start = 4 + 4 + kTenSeconds.size();
    const std::size_t padding_start = comment_start + 4 + kComment.size();
    struct CutCase {
        const char* name;
        std::size_t size;
        SongDetails expected;
    };
    // A cut before STREAMINFO is whole gives the empty result, and a cut anywhere in the comment
    // keeps only the length. Once the comment is whole, the rest of the file is not needed.
    const CutCase cases[] = {
        {"inside the marker: no FLAC file", 3, {}},
        {"inside the first block header", 6, {}},
        {"inside STREAMINFO", 20, {}},
        {"inside the comment's header", comment_start + 2, kLengthOnly},
        {"inside the comment", comment_start + 20, kLengthOnly},
        {"after the comment", padding_start, kCommentRead},
        {"inside the padding", padding_start + 50, kCommentRead},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_song_details(MemoryBytes(std::string_view(song).substr(0, c.size))), c.expected);
    }
}

TEST(FlacDetails, AFlacFileNamedMp3IsReadAsFlac)
{
    TempFolder folder;
    const std::string song = flac_song({{kFlacStreamInfo, kTenSeconds}, {kFlacVorbisComment, kComment}});
    // The file is named .mp3 but holds FLAC bytes, so read_song_details must choose its reader by
    // content, not by extension.
    EXPECT_EQ(read_song_details(folder.write("song.mp3", song)), kCommentRead);
}

TEST(FlacDetails, ReadsNeitherTheFramesNorBlocksItDoesNotNeed)
{
    const std::string picture(100000, '\x44');
    const std::string blocks = "fLaC" + flac_block(kFlacStreamInfo, kTenSeconds, false) +
                               flac_block(kFlacPicture, picture, false) +
                               flac_block(kFlacVorbisComment, kComment, true);
    // A mebibyte of filler after the last block stands for the frames.
    const std::string song = blocks + std::string(1 << 20, '\x33');
    const ReadRecorder bytes(song);
    EXPECT_EQ(read_song_details(bytes), kCommentRead);
    // Each recorded read has an offset and the bytes it gave, and none may reach past the metadata
    // blocks. A sum under 10,000 means the 100,000-byte picture was passed over rather than read.
    int64_t total = 0;
    for (const ReadRecorder::Read& read : bytes.reads()) {
        EXPECT_LE(read.offset + read.given, static_cast<int64_t>(blocks.size())) << "read at " << read.offset;
        total += read.given;
    }
    EXPECT_LT(total, 10000) << "the picture is not read";
}

TEST(FlacDetails, AFileOfEmptyBlocksIsNotWalkedToItsEnd)
{
    // A million blocks of size 0, none of them flagged last.
    const std::string song = "fLaC" + std::string(4 << 20, '\0');
    const ReadRecorder bytes(song);
    // The walk must give up long before the end: the result is empty, and fewer than 10,000 reads
    // are made against about a million headers.
    EXPECT_EQ(read_song_details(bytes), SongDetails{});
    EXPECT_LT(bytes.reads().size(), 10000u);
}

}  // namespace
}  // namespace kevra
