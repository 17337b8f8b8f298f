// WAV files made byte by byte, read through read_song_details: the tag chunks, the
// length from the data and format chunks, and damaged files.

#include <gtest/gtest.h>

#include <string>

#include "songs/song_details.h"
#include "support/id3_lyric_frames.h"
#include "support/riff_bytes.h"
#include "support/song_details_cases.h"
#include "support/song_files.h"

namespace kevra {
namespace {

using testing::id3v2_tag;
using testing::info_list;
using testing::latin1;
using testing::little_endian;
using testing::pcm_format;
using testing::riff_chunk;
using testing::riff_chunk_claiming;
using testing::riff_wave;
using testing::song_details;
using testing::text_frame;

// "晴天" and "周杰伦" in GBK.
constexpr const char* kSunny = "\xc7\xe7\xcc\xec";
constexpr const char* kJay = "\xd6\xdc\xbd\xdc\xc2\xd7";

// 8 kHz mono 8-bit: 8,000 bytes a second.
const std::string kFormat = pcm_format(8000, 1, 8);

// A data chunk of bytes bytes. With kFormat's 8,000 bytes a second, its length in seconds is bytes
// / 8000, rounded to the nearest whole second.
std::string audio(int bytes)
{
    return riff_chunk("data", std::string(static_cast<std::size_t>(bytes), '\x80'));
}

// 16,000 bytes / 8,000 bytes a second = 2 seconds. This is the length most cases below expect.
const std::string kTwoSeconds = audio(16000);

// Where the title, singer and lyric come from. An id3 or ID3 chunk wins over LIST/INFO wherever
// each one sits. LIST/INFO is used when no id3 chunk holds a readable tag. tag_found is true only
// when one of these sources is read.
TEST(WavDetails, TakesTheNamesFromTheTagChunks)
{
    // Only the ID3 cases expect a lyric (the fifth argument), taken from this USLT frame. INFO
    // chunks give none.
    const std::string id3 = id3v2_tag(3, 0,
                                      {text_frame("TIT2", latin1("Id3 Title")),
                                       text_frame("TPE1", latin1("Id3 Singer")),
                                       {"USLT", testing::uslt(0, "", "Lyric")}});
    // INAM gives the title and IART the singer.
    const std::string info = info_list({{"INAM", "Info Title"}, {"IART", "Info Singer"}});
    // INFO bytes are kept as stored, so GBK stays GBK. The version-4 UTF-8 title in the "ID3 "
    // case comes out as different bytes. In the trimming case, the value is cut at its zero byte,
    // its ends are trimmed, and the inner run of white space becomes one space.
    testing::expect_details({
        {"LIST/INFO", riff_wave(kFormat + info + kTwoSeconds), song_details("Info Title", "Info Singer", true, 2)},
        {"LIST/INFO in GBK stays GBK", riff_wave(kFormat + info_list({{"IART", kJay}, {"INAM", kSunny}}) + kTwoSeconds),
         song_details(kSunny, kJay, true, 2)},
        {"LIST/INFO after the data", riff_wave(kFormat + kTwoSeconds + info),
         song_details("Info Title", "Info Singer", true, 2)},
        {"INFO values cut at their zero byte and trimmed",
         riff_wave(kFormat + info_list({{"INAM", std::string("  Hey \t Jude \0junk", 18)}}) + kTwoSeconds),
         song_details("Hey Jude", "", true, 2)},
        {"the first of two INAM", riff_wave(kFormat + info_list({{"INAM", "One"}, {"INAM", "Two"}}) + kTwoSeconds),
         song_details("One", "", true, 2)},
        {"odd sizes padded: a chunk and an INFO value",
         riff_wave(riff_chunk("junk", "abc") + kFormat + info_list({{"INAM", "ab"}, {"IART", "S"}}) + kTwoSeconds),
         song_details("ab", "S", true, 2)},
        {"INFO without INAM or IART is no tag", riff_wave(kFormat + info_list({{"ICMT", "Comment"}}) + kTwoSeconds),
         song_details("", "", false, 2)},
        {"a LIST of another type is no tag",
         riff_wave(kFormat + riff_chunk("LIST", "adtl" + riff_chunk("INAM", "Label")) + kTwoSeconds),
         song_details("", "", false, 2)},
        {"an id3 chunk", riff_wave(kFormat + kTwoSeconds + riff_chunk("id3 ", id3)),
         song_details("Id3 Title", "Id3 Singer", true, 2, "Lyric")},
        {"an ID3 chunk",
         riff_wave(kFormat + riff_chunk("ID3 ", id3v2_tag(4, 0, {text_frame("TIT2", testing::utf8("\xe6\x99\xb4"))})) +
                   kTwoSeconds),
         song_details("\xc7\xe7", "", true, 2)},
        {"an id3 chunk before LIST/INFO", riff_wave(info + kFormat + kTwoSeconds + riff_chunk("id3 ", id3)),
         song_details("Id3 Title", "Id3 Singer", true, 2, "Lyric")},
        {"an id3 chunk that holds no tag: LIST/INFO",
         riff_wave(kFormat + riff_chunk("id3 ", "ID4") + info + kTwoSeconds),
         song_details("Info Title", "Info Singer", true, 2)},
        {"no tag", riff_wave(kFormat + kTwoSeconds), song_details("", "", false, 2)},
        {"an ID3v2 tag before the RIFF header is passed over",
         id3v2_tag(3, 0, {text_frame("TIT2", latin1("Before"))}) + riff_wave(kFormat + info + kTwoSeconds),
         song_details("Info Title", "Info Singer", true, 2)},
    });
}

// Worked lengths at 8,000 bytes a second: 20,000 bytes is 2.5 s, which rounds to 3; 19,999 bytes
// is about 2.4999 s, which rounds to 2. At 22,050 Hz mono 16-bit the rate is 44,100 bytes a
// second, so 132,300 bytes is 3 s. A ten-byte fmt chunk ends before its byte-rate field, so that
// case has no rate. A rate of 100 would make the two seconds of data 160 s, and it is refused. No
// format, or no data, gives no length.
TEST(WavDetails, TheLengthIsTheDataOverTheByteRate)
{
    testing::expect_details({
        {"rounded up from a half", riff_wave(kFormat + audio(20000)), song_details("", "", false, 3)},
        {"rounded down below a half", riff_wave(kFormat + audio(19999)), song_details("", "", false, 2)},
        {"22.05 kHz mono 16-bit", riff_wave(pcm_format(22050, 1, 16) + audio(44100 * 3)),
         song_details("", "", false, 3)},
        {"the data before the format", riff_wave(kTwoSeconds + kFormat), song_details("", "", false, 2)},
        {"a data size past the end is cut to the file",
         riff_wave(kFormat + riff_chunk_claiming("data", 1000000, std::string(16000, '\x80'))),
         song_details("", "", false, 2)},
        {"a byte rate of 0", riff_wave(pcm_format(0, 1, 8) + kTwoSeconds), song_details("", "", false, std::nullopt)},
        {"a byte rate below any codec's", riff_wave(pcm_format(100, 1, 8) + kTwoSeconds),
         song_details("", "", false, std::nullopt)},
        {"a format too short for its byte rate", riff_wave(riff_chunk("fmt ", std::string(10, '\x01')) + kTwoSeconds),
         song_details("", "", false, std::nullopt)},
        {"no format", riff_wave(kTwoSeconds), song_details("", "", false, std::nullopt)},
        {"no data", riff_wave(kFormat), song_details("", "", false, std::nullopt)},
    });
}

// A damaged file keeps whatever was read before the damage. Nothing readable expects an empty
// SongDetails.
TEST(WavDetails, DamagedFilesGiveWhatCanBeRead)
{
    const std::string info = info_list({{"INAM", "Title"}, {"IART", "Singer"}});
    const std::string whole = riff_wave(kFormat + info + kTwoSeconds);
    // The 12 bytes are "RIFF", the size field and "WAVE". The format chunk follows them, so the
    // LIST chunk starts at this offset.
    const std::size_t info_start = 12 + kFormat.size();
    // The RIFF size covers only "WAVE", the format and the data. The INFO list appended after them
    // lies outside it, so no tag is expected, but the two seconds are.
    const std::string riff_too_short = "RIFF" +
                                       little_endian(static_cast<uint32_t>(4 + kFormat.size() + kTwoSeconds.size())) +
                                       "WAVE" + kFormat + kTwoSeconds + info;
    std::string riff_size_unset = whole;
    // Offset 4 holds the RIFF size. All ones must be cut to the file's real length, so every chunk
    // is still read.
    riff_size_unset.replace(4, 4, little_endian(0xFFFFFFFF));
    // The INFO cut is 8 bytes of LIST header, then "INFO", then 8 bytes of INAM header, then 6
    // bytes for the title's value. The file ends before IART, and no data chunk is reached.
    // Dropping the last 8,000 bytes leaves half the data, so the length is 1 s. A junk chunk
    // claiming almost 4 GiB stops the walk before the data chunk, which leaves no length. The
    // oversized LIST and INAM sizes are cut to what their container holds.
    testing::expect_details({
        {"cut in the RIFF header: no WAV file", whole.substr(0, 10), {}},
        {"the RIFF header alone", whole.substr(0, 12), {}},
        {"cut in the format", whole.substr(0, 30), {}},
        {"cut in the INFO texts, after the title", whole.substr(0, info_start + 8 + 4 + 8 + 6),
         song_details("Title", "", true, std::nullopt)},
        {"cut in the data", whole.substr(0, whole.size() - 8000), song_details("Title", "Singer", true, 1)},
        {"a chunk past the end stops the walk, keeping what was read",
         riff_wave(kFormat + info + riff_chunk_claiming("junk", 0xFFFFFFF0, "xx") + kTwoSeconds),
         song_details("Title", "Singer", true, std::nullopt)},
        {"a LIST chunk claiming more than the file holds",
         riff_wave(kFormat + riff_chunk_claiming("LIST", 0xFFFFFFFF, "INFO" + riff_chunk("INAM", "Cut"))),
         song_details("Cut", "", true, std::nullopt)},
        {"an INFO value claiming more than its LIST holds",
         riff_wave(kFormat + riff_chunk("LIST", "INFO" + riff_chunk_claiming("IART", 0xFFFF, "Short"))),
         song_details("", "Short", true, std::nullopt)},
        {"an INFO value of odd size that ends its LIST without a pad byte",
         riff_wave(kFormat + riff_chunk("LIST", "INFO" + riff_chunk_claiming("INAM", 3, std::string("ab\0", 3)))),
         song_details("ab", "", true, std::nullopt)},
        {"chunks past the RIFF size are not read", riff_too_short, song_details("", "", false, 2)},
        {"a RIFF size past the end is cut to the file", riff_size_unset, song_details("Title", "Singer", true, 2)},
        {"zero bytes", std::string(600, '\0'), {}},
        {"RIFF WAVE and zero bytes", riff_wave(std::string(600, '\0')), {}},
    });
}

}  // namespace
}  // namespace kevra
