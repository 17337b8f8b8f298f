/*
 * Builds MP4 audio files box by box in memory and checks what read_m4a and read_song_details take
 * from them. The title, singer and lyric come from the item list under moov, udta, meta and ilst,
 * and the length comes from the first mvhd box. The song and tagged helpers wrap boxes in a file
 * type box, a movie and 8,000 bytes of audio, while details and untagged build the expected values
 * with and without a tag. Further cases move, resize and damage boxes, and a ReadRecorder checks
 * that neither the audio nor the cover art is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "songs/byte_source.h"
#include "songs/mp4/m4a_details.h"
#include "songs/song_details.h"
#include "support/mp4_bytes.h"
#include "support/read_recorder.h"
#include "support/song_details_cases.h"
#include "support/song_files.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::expect_details;
using testing::audio_track;
using testing::big_endian;
using testing::box;
using testing::concat;
using testing::data_box;
using testing::large_box;
using testing::m4a_file_type;
using testing::media_data;
using testing::movie_header_v0;
using testing::movie_header_v1;
using testing::overlaps;
using testing::ReadRecorder;
using testing::text_item;
using testing::user_data;

// "晴天" and "周杰伦" in UTF-8 and in GBK.
constexpr const char* kSunnyUtf8 = "\xe6\x99\xb4\xe5\xa4\xa9";
constexpr const char* kJayUtf8 = "\xe5\x91\xa8\xe6\x9d\xb0\xe4\xbc\xa6";
// The GBK forms of the two UTF-8 strings above, which is how names come out of the reader.
constexpr const char* kSunny = "\xc7\xe7\xcc\xec";
constexpr const char* kJay = "\xd6\xdc\xbd\xdc\xc2\xd7";

// Item names are four raw bytes, the first being 0xA9, and must match exactly, case included.
const std::string kTitle = "\xA9nam";
const std::string kSinger = "\xA9" "ART";
const std::string kLyric = "\xA9lyr";

// Ten seconds at 44.1 kHz.
const std::string kTenSeconds = movie_header_v0(44100, 441000);

// A file whose movie holds these boxes, followed by 8,000 bytes of audio: enough for
// ten seconds at the lowest rate the reader believes.
std::string song(const std::vector<std::string>& movie)
{
    return m4a_file_type() + box("moov", concat(movie)) + media_data(8000);
}

// A ten-second song whose tag holds these items.
std::string tagged(const std::vector<std::string>& items)
{
    // Every tagged song has the ten-second movie header and an audio track before its user data.
    return song({kTenSeconds, audio_track(), user_data(concat(items))});
}

// Expected details for a tagged song: tag_found is always true, and the length defaults to the 10
// s of kTenSeconds.
SongDetails details(Text title, Text singer, std::string lyric = {}, std::optional<int32_t> seconds = 10)
{
    SongDetails d;
    d.title = std::move(title);
    d.singer = std::move(singer);
    d.lyric = std::move(lyric);
    d.tag_found = true;
    d.length_seconds = seconds;
    return d;
}

// No names and no tag, only a length.
SongDetails untagged(std::optional<int32_t> seconds)
{
    SongDetails d;
    d.length_seconds = seconds;
    return d;
}

TEST(M4aDetails, ReadsTheItemsOfTheTag)
{
    // Names are converted to the program's code page, four-byte GB18030 forms included, with runs
    // of white space made one space. The lyric keeps its UTF-8 bytes and its CRLF. Only text
    // values count: data types 0, 13 and 21 are passed over, both within an item and from item to
    // item. The first value and the first item win, and a zero byte ends a value. An empty ilst is
    // still a tag, while udta without meta, or meta without ilst, is not.
    expect_details({
        {"title, singer and lyric",
         tagged({text_item(kTitle, "Hey Jude"), text_item(kSinger, "The Beatles"),
                 text_item(kLyric, "Hey Jude, don't make it bad\r\nTake a sad song")}),
         details("Hey Jude", "The Beatles", "Hey Jude, don't make it bad\r\nTake a sad song")},
        {"UTF-8 names in the program's code page, the lyric as written",
         tagged({text_item(kTitle, kSunnyUtf8), text_item(kSinger, kJayUtf8), text_item(kLyric, kSunnyUtf8)}),
         details(kSunny, kJay, kSunnyUtf8)},
        // "한" (U+D55C) and U+1F600, which GBK lacks, in their four-byte GB18030 form.
        {"characters beyond GBK", tagged({text_item(kTitle, "\xed\x95\x9c\xf0\x9f\x98\x80")}),
         details("\x83\x36\x84\x33\x94\x39\xfc\x36", "")},
        {"white space trimmed and runs made one space",
         tagged({text_item(kTitle, "  Hey \t Jude\r\n"), text_item(kSinger, "The  Beatles ")}),
         details("Hey Jude", "The Beatles")},
        {"items in any order among others, cover art skipped",
         tagged({box("covr", data_box(13, std::string(3000, '\xff'))), text_item(kLyric, "Words"),
                 text_item("\xA9" "alb", "Album"), text_item(kSinger, "Singer"), text_item(kTitle, "Title")}),
         details("Title", "Singer", "Words")},
        {"an item's first value",
         tagged({box(kTitle, data_box(1, "First") + data_box(1, "Second"))}), details("First", "")},
        {"the first item of a name",
         tagged({text_item(kSinger, "One"), text_item(kSinger, "Two")}), details("", "One")},
        {"values that are no text are passed over",
         tagged({box(kTitle, data_box(0, "\x01\x02") + data_box(21, "\x05") + data_box(1, "Text"))}),
         details("Text", "")},
        {"an item without text leaves the name to the next item",
         tagged({box(kTitle, data_box(13, "jpeg")), text_item(kTitle, "Later")}), details("Later", "")},
        {"a value ends at its first zero byte",
         tagged({text_item(kTitle, std::string("Title\0Junk", 10)), text_item(kLyric, std::string("Line\0", 5))}),
         details("Title", "", "Line")},
        {"other boxes inside an item", tagged({box(kTitle, box("mean", "x") + data_box(1, "Title"))}),
         details("Title", "")},
        {"item names are the Latin-1 byte 0xA9, not UTF-8", tagged({text_item("\xC2\xA9na", "Title")}),
         details("", "")},
        {"the album artist is not the singer", tagged({text_item("aART", "Band")}), details("", "")},
        {"item names match in their own case only", tagged({text_item("\xA9" "art", "Singer")}), details("", "")},
        {"an empty item list is a tag", tagged({}), details("", "")},
        {"no user data: no tag", song({kTenSeconds, audio_track()}), untagged(10)},
        {"user data without a meta box", song({kTenSeconds, box("udta", box("\xA9" "day", "2001"))}),
         untagged(10)},
        {"meta without an item list", song({kTenSeconds, box("udta", box("meta", big_endian(0, 4)))}), untagged(10)},
    });
}

TEST(M4aDetails, ReadsTheLengthFromTheMovieHeader)
{
    const std::string plain = song({kTenSeconds});
    // The most seconds the plain song's bytes hold at 500 bytes a second; an mvhd box
    // of either duration takes as many bytes.
    const auto most = static_cast<uint32_t>(plain.size() / 500);
    // Seconds round to nearest: 10,500 / 1,000 = 10.5 gives 11, and 5,000,000,000 / 1,000,000,000
    // = 5. The length stays unknown for a timescale or duration of 0, an all-ones duration, a
    // version other than 0 or 1, or a header cut before its duration. substr(9) drops the 8-byte
    // box header and the version byte, so a new version byte can be put in front. Only the first
    // mvhd counts, and a duration of most + 1 is more than the file's bytes allow.
    expect_details({
        {"version 0", plain, untagged(10)},
        {"version 1, a duration beyond 32 bits", song({movie_header_v1(1000000000, 5000000000)}), untagged(5)},
        {"half a second rounds up", song({movie_header_v0(1000, 10500)}), untagged(11)},
        {"less than half a second rounds down", song({movie_header_v0(1000, 10499)}), untagged(10)},
        {"no timescale", song({movie_header_v0(0, 441000)}), untagged(std::nullopt)},
        {"a duration of 0 is unknown", song({movie_header_v0(1000, 0)}), untagged(std::nullopt)},
        {"a version 0 duration of all ones is unknown", song({movie_header_v0(1, 0xFFFFFFFF)}),
         untagged(std::nullopt)},
        {"a version 1 duration of all ones is unknown", song({movie_header_v1(1, ~uint64_t{0})}),
         untagged(std::nullopt)},
        {"an unknown version", song({box("mvhd", "\x02" + kTenSeconds.substr(9))}), untagged(std::nullopt)},
        {"a version with the high bit set",
         song({box("mvhd", "\x81" + movie_header_v1(1000, 10000).substr(9))}), untagged(std::nullopt)},
        {"a header cut before its duration", song({box("mvhd", kTenSeconds.substr(8, 18))}), untagged(std::nullopt)},
        {"the first header", song({kTenSeconds, movie_header_v0(1, 3)}), untagged(10)},
        {"as long as the bytes hold", song({movie_header_v0(1, most)}), untagged(most)},
        {"longer than the bytes hold", song({movie_header_v0(1, most + 1)}), untagged(std::nullopt)},
    });
}

TEST(M4aDetails, WalksEveryLayoutOfBoxes)
{
    const std::string items = concat({text_item(kTitle, "Title"), text_item(kSinger, "Singer")});
    const std::string movie = kTenSeconds + user_data(items);
    const SongDetails all = details("Title", "Singer");
    // A short ftyp box holds no major brand and minor version.
    std::string short_file_type = song({movie});
    short_file_type.replace(0, 4, big_endian(12, 4));
    // Box order does not matter, and 64-bit sizes are followed. A size of 0 runs to the end of the
    // file: as the last box it is the movie, but before the movie it swallows the movie and
    // nothing is found. An ID3v2 tag in front is passed over.
    expect_details({
        {"the movie before the audio", song({movie}), all},
        {"the movie after the audio", m4a_file_type() + media_data(8000) + box("moov", movie), all},
        {"boxes of 64-bit size",
         m4a_file_type() + large_box("mdat", std::string(8000, '\0')) +
             large_box("moov", kTenSeconds + large_box("udta", box("meta", big_endian(0, 4) + large_box("ilst", items)))),
         all},
        {"a last box of size 0 takes the rest of the file",
         m4a_file_type() + media_data(8000) + big_endian(0, 4) + "moov" + movie, all},
        {"an audio box of size 0 before the movie takes the movie in",
         m4a_file_type() + big_endian(0, 4) + "mdat" + std::string(8000, '\0') + box("moov", movie), {}},
        {"free space and unknown boxes between",
         m4a_file_type() + box("free", std::string(100, '\0')) + box("uuid", std::string(40, 'u')) +
             box("moov", box("iods", "x") + movie) + media_data(8000),
         all},
        {"an ID3v2 tag in front", testing::id3v2_tag(3, 0, {}, 200) + song({movie}), all},
        {"a file type box too short to be one is not MP4", short_file_type, {}},
    });
}

TEST(M4aDetails, DamagedFilesGiveWhatCanBeRead)
{
    // Free space before the movie keeps a cut file long enough for its ten seconds.
    const std::string items =
        concat({text_item(kTitle, "Title"), text_item(kSinger, "Singer"), text_item(kLyric, "Lyric words")});
    const std::string movie = kTenSeconds + audio_track() + user_data(items);
    const std::string head = m4a_file_type() + box("free", std::string(6000, '\0'));
    const std::string file = head + box("moov", movie) + media_data(8000);
    // movie_start is the offset of the moov box's size field; its content begins 8 bytes later.
    const std::size_t movie_start = head.size();
    // find gives the "udta" type, which sits four bytes after the box's size field.
    const std::size_t user_data_start = file.find("udta") - 4;
    const auto cut_at = [&](std::size_t end) { return file.substr(0, end); };
    // Keeps `more` bytes past the first occurrence of marker, so the cut falls inside the item
    // that holds it.
    const auto cut_after = [&](const std::string& marker, std::size_t more) {
        return file.substr(0, file.find(marker) + more);
    };
    const auto replaced = [&](std::size_t at, const std::string& bytes) {
        return std::string(file).replace(at, bytes.size(), bytes);
    };
    const auto with_movie = [&](const std::string& moov) { return head + moov + media_data(8000); };
    // The first "data" box is the title's value, and its size field sits four bytes before it.
    const std::size_t title_data = file.find("data");

    // A cut keeps every item that is whole before it, and keeps the length once mvhd is whole.
    // Losing mvhd or zeroing the movie gives the empty result. A size claiming more than the file
    // holds is cut to what is there. A size below its 8- or 16-byte header, or 5,000 empty boxes,
    // ends that level's walk before udta. A bad value size or a value over a mebibyte drops only
    // that value, and the items after it are still read. An mdat claim running past the movie
    // hides the movie.
    expect_details({
        {"cut in the audio", cut_at(file.size() - 100), details("Title", "Singer", "Lyric words")},
        {"cut in the lyric's value", cut_after("Lyric", 3), details("Title", "Singer")},
        {"cut in the singer's item", cut_after(kSinger, 6), details("Title", "")},
        {"cut right after the movie header", cut_at(movie_start + 8 + kTenSeconds.size()), untagged(10)},
        {"cut in the movie header", cut_at(movie_start + 8 + 20), {}},
        {"cut in the file type box", cut_at(12), {}},
        {"the movie's content zeroed", replaced(movie_start + 8, std::string(movie.size(), '\0')), {}},
        {"zeros from the user data on", replaced(user_data_start, std::string(file.size() - user_data_start, '\0')),
         untagged(10)},
        {"a movie claiming all of 32 bits", replaced(movie_start, big_endian(0xFFFFFFFF, 4)),
         details("Title", "Singer", "Lyric words")},
        {"a movie claiming all of 64 bits",
         with_movie(big_endian(1, 4) + "moov" + big_endian(~uint64_t{0}, 8) + movie),
         details("Title", "Singer", "Lyric words")},
        {"a value claiming more than its item: that value is left out",
         replaced(title_data - 4, big_endian(0x7FFFFFFF, 4)), details("", "Singer", "Lyric words")},
        {"a box smaller than its header ends its walk",
         with_movie(box("moov", kTenSeconds + big_endian(4, 4) + "free" + user_data(items))), untagged(10)},
        {"a 64-bit size smaller than its header ends its walk",
         with_movie(box("moov", kTenSeconds + big_endian(1, 4) + "free" + big_endian(15, 8) + user_data(items))),
         untagged(10)},
        {"thousands of empty boxes before the user data: the walk gives up",
         with_movie(box("moov", kTenSeconds + concat(std::vector<std::string>(5000, box("free", ""))) +
                                    user_data(items))),
         untagged(10)},
        {"audio claiming more than the file before the movie",
         m4a_file_type() + big_endian(0xFFFFFF00, 4) + "mdat" + std::string(8000, '\0') + box("moov", movie), {}},
        {"a value of more than a mebibyte is left out",
         with_movie(box("moov", kTenSeconds + user_data(text_item(kLyric, std::string((1 << 20) + 1, 'x')) +
                                                         text_item(kTitle, "Title")))),
         details("Title", "")},
    });
}

TEST(M4aDetails, ReadsNeitherTheAudioNorTheCoverArt)
{
    const std::string art(100000, '\xff');
    const std::string before_audio = m4a_file_type() + box("free", "");
    const std::string file = before_audio + media_data(200000) +
                             box("moov", kTenSeconds + audio_track() +
                                             user_data(box("covr", data_box(13, art)) + text_item(kTitle, "Title")));
    // The audio payload begins after the mdat box's 8-byte header.
    const auto audio_start = static_cast<int64_t>(before_audio.size() + 8);
    const auto art_start = static_cast<int64_t>(file.find(art));
    // The reader alone: the format is told by the first 512 bytes, which may reach into
    // the audio.
    const ReadRecorder recorder(file);
    EXPECT_EQ(read_m4a(recorder).title, Text("Title"));
    // A box's header is read with the 8 bytes after it, where a 64-bit size may be.
    const auto touches = [](const ReadRecorder::Read& read, int64_t start, int64_t size) {
        return read.length > 16 && overlaps(read, start, size);
    };
    // Every read longer than a box header and its possible 64-bit size must stay clear of the
    // audio payload and of the cover art's bytes.
    for (const ReadRecorder::Read& read : recorder.reads()) {
        SCOPED_TRACE(read.offset);
        EXPECT_FALSE(touches(read, audio_start, 200000 - 8));
        EXPECT_FALSE(touches(read, art_start, static_cast<int64_t>(art.size())));
    }
}

TEST(M4aDetails, AnM4aFileNamedMp3IsReadAsMp4)
{
    testing::TempFolder folder;
    // read_song_details picks the MP4 reader from the bytes, despite the .mp3 name.
    const SongDetails read =
        read_song_details(folder.write("song.mp3", tagged({text_item(kTitle, "Title"), text_item(kSinger, "S")})));
    EXPECT_EQ(read, details("Title", "S"));
}

}  // namespace
}  // namespace kevra
