// The lyric of an MP3 file's ID3v2 tag: USLT as written, else SYLT as LRC lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "songs/song_details.h"
#include "support/id3_lyric_frames.h"
#include "support/song_files.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::Frame;
using testing::id3v2_tag;
using testing::kMillisecondStamps;
using testing::kMpegFrameStamps;
using testing::sylt;
using testing::uslt;
using testing::utf16_bytes;
using testing::utf8_chars;

// "晴天" in GBK, UTF-16 and UTF-8.
constexpr const char* kSunnyGbk = "\xc7\xe7\xcc\xec";
// The same two characters as kSunnyGbk. The UTF-16 form is written into frames, and the UTF-8 form
// is what every lyric comes out as.
constexpr std::u16string_view kSunnyUtf16 = u"晴天";
const std::string kSunnyUtf8(utf8_chars(u8"晴天"));

// A tag of the given version and header flags holding these frames, followed by one frame of
// constant-bitrate audio.
std::string song(int version, const std::vector<Frame>& frames, unsigned char flags = 0)
{
    return id3v2_tag(version, flags, frames, 32) + testing::constant_bitrate_audio(1);
}

struct LyricCase {
    const char* name;
    std::string bytes;
    std::string lyric;
};

// Only the lyric is compared, so the cases need not care about names or length. SCOPED_TRACE
// labels a failure with the case's name.
void expect_lyrics(const std::vector<LyricCase>& cases)
{
    for (const LyricCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_song_details(MemoryBytes(c.bytes)).lyric, c.lyric);
    }
}

// Whatever the frame's encoding, the lyric comes out as UTF-8. Latin-1 frames are taken as code
// page 936 bytes, UTF-16 is read in either byte order with or without a mark, and a UTF-8 mark is
// dropped. A zero unit ends the text, and USLT line breaks are kept as written. Version 2.2 uses
// the three-letter ULT, and a 2.4 frame flagged 0x0002 is undone before it is read.
TEST(Id3v2Lyric, UnsynchronisedLyricInEachEncoding)
{
    const std::string two_lines = "Line one\r\nLine two\n";
    // U+0100 ends in a zero byte in little-endian UTF-16: the description's end is the
    // zero unit at an even offset, not the first two zero bytes.
    const std::string description_ending_in_zero = utf16_bytes(u"\u0100", false, true);
    expect_lyrics({
        {"ISO-8859-1 holding code page 936 bytes",
         song(3, {{"USLT", uslt(0, "desc", std::string(kSunnyGbk) + "\n" + kSunnyGbk)}}),
         kSunnyUtf8 + "\n" + kSunnyUtf8},
        {"ISO-8859-1, lines kept as written", song(3, {{"USLT", uslt(0, "", two_lines)}}), two_lines},
        {"UTF-16 with marks",
         song(3, {{"USLT", uslt(1, utf16_bytes(u"d", false, true), utf16_bytes(kSunnyUtf16, false, true))}}),
         kSunnyUtf8},
        {"UTF-16 big-endian with marks",
         song(3, {{"USLT", uslt(1, utf16_bytes(u"d", true, true), utf16_bytes(kSunnyUtf16, true, true))}}), kSunnyUtf8},
        {"UTF-16 description whose last unit ends in a zero byte",
         song(3, {{"USLT", uslt(1, description_ending_in_zero, utf16_bytes(u"Text", false, true))}}), "Text"},
        {"UTF-16BE",
         song(4, {{"USLT", uslt(2, utf16_bytes(u"d", true, false), utf16_bytes(kSunnyUtf16, true, false))}}),
         kSunnyUtf8},
        {"UTF-8 without its mark", song(4, {{"USLT", uslt(3, "d", "\xEF\xBB\xBF" + kSunnyUtf8)}}), kSunnyUtf8},
        {"UTF-8 ended by a zero", song(4, {{"USLT", uslt(3, "", kSunnyUtf8 + std::string("\0junk", 5))}}), kSunnyUtf8},
        // U+1F600, which GBK lacks, comes through the program's text unchanged.
        {"characters beyond GBK", song(3, {{"USLT", uslt(1, "", utf16_bytes(u"\U0001F600", false, true))}}),
         std::string(utf8_chars(u8"\U0001F600"))},
        {"2.2 ULT", id3v2_tag(2, 0, {{"ULT", uslt(0, "", "Old lyric")}}) + testing::constant_bitrate_audio(1),
         "Old lyric"},
        {"2.4 frame unsynchronised",
         song(4, {{"USLT", testing::unsynchronised(uslt(1, "", utf16_bytes(u"\u00FFa", false, true))), 0x0002}}),
         std::string(utf8_chars(u8"\u00FFa"))},
    });
}

TEST(Id3v2Lyric, WhichFrameGivesTheLyric)
{
    const std::string synced = sylt(0, kMillisecondStamps, "", {{"Synced", 1000}});
    // The first USLT with text wins wherever it sits, and SYLT is used only when no USLT has text.
    // Three cases give nothing: an unknown encoding byte (7), a frame of just encoding plus two
    // bytes, and a compressed frame (flag 0x0080). The compressed frame is passed over for the
    // next USLT.
    expect_lyrics({
        {"the first USLT", song(3, {{"USLT", uslt(0, "", "First")}, {"USLT", uslt(0, "", "Second")}}), "First"},
        {"an empty USLT counts as none", song(3, {{"USLT", uslt(0, "", "")}, {"USLT", uslt(0, "", "Second")}}),
         "Second"},
        {"an empty USLT, then SYLT", song(3, {{"USLT", uslt(3, "d", "")}, {"SYLT", synced}}), "[00:01.00]Synced\n"},
        {"USLT before SYLT in any order", song(3, {{"SYLT", synced}, {"USLT", uslt(0, "", "Plain")}}), "Plain"},
        {"an unknown encoding gives none", song(3, {{"USLT", uslt(7, "", "Text")}}), ""},
        {"a frame too short for its language", song(3, {{"USLT", std::string("\0en", 3)}}), ""},
        {"a compressed USLT is skipped",
         song(3, {{"USLT", uslt(0, "", "Packed"), 0x0080}, {"USLT", uslt(0, "", "Plain")}}), "Plain"},
        {"no lyric frame", song(3, {{"TIT2", std::string("\0Title", 6)}}), ""},
    });
}

TEST(Id3v2Lyric, SynchronisedLyricBecomesLrcLines)
{
    // Each entry becomes [mm:ss.xx]text and a newline. 65,432 ms is 65 s, so 01:05, and 432 ms
    // truncates to 43 hundredths; 6,000,000 ms is 100 minutes, so the minutes widen to three
    // digits. Inside an entry each break character becomes a space and leading or trailing ones
    // go, so "two\r\nparts\r\n" gives "two  parts". An empty entry keeps its stamp unless no entry
    // has text. Frame-count stamps give nothing and the next SYLT is tried, and a cut entry or
    // description stops the lines.
    expect_lyrics({
        {"milliseconds: minutes of two digits and more, hundredths truncated",
         song(3, {{"SYLT", sylt(0, kMillisecondStamps, "desc",
                                {{"Start", 0}, {"Second", 1999}, {"Minute", 65432}, {"Long", 6000000}})}}),
         "[00:00.00]Start\n[00:01.99]Second\n[01:05.43]Minute\n[100:00.00]Long\n"},
        {"UTF-16 entries, each with its mark, and line breaks around them",
         song(3, {{"SYLT", sylt(1, kMillisecondStamps, utf16_bytes(u"d", false, true),
                                {{utf16_bytes(u"\n" + std::u16string(kSunnyUtf16), false, true), 500},
                                 {utf16_bytes(u"two\r\nparts\r\n", false, true), 1500}})}}),
         "[00:00.50]" + kSunnyUtf8 + "\n[00:01.50]two  parts\n"},
        {"UTF-8 entries with an empty one",
         song(4, {{"SYLT", sylt(3, kMillisecondStamps, "", {{kSunnyUtf8, 10}, {"", 20}, {"end", 30}})}}),
         "[00:00.01]" + kSunnyUtf8 + "\n[00:00.02]\n[00:00.03]end\n"},
        {"2.2 SLT",
         id3v2_tag(2, 0, {{"SLT", sylt(0, kMillisecondStamps, "", {{"Old", 2000}})}}) +
             testing::constant_bitrate_audio(1),
         "[00:02.00]Old\n"},
        {"MPEG frame counts are skipped", song(3, {{"SYLT", sylt(0, kMpegFrameStamps, "", {{"Frames", 38}})}}), ""},
        {"MPEG frame counts, then milliseconds",
         song(3, {{"SYLT", sylt(0, kMpegFrameStamps, "", {{"Frames", 38}})},
                  {"SYLT", sylt(0, kMillisecondStamps, "", {{"Timed", 1000}})}}),
         "[00:01.00]Timed\n"},
        {"entries without text count as none",
         song(3, {{"SYLT", sylt(0, kMillisecondStamps, "", {{"", 10}, {"\r\n", 20}})}}), ""},
        {"no entries", song(3, {{"SYLT", sylt(0, kMillisecondStamps, "", {})}}), ""},
        {"an entry cut before its time stamp ends the lines",
         song(3, {{"SYLT", sylt(0, kMillisecondStamps, "", {{"Whole", 1000}}) + std::string("Cut\0\0\0", 6)}}),
         "[00:01.00]Whole\n"},
        {"a description without its end", song(3, {{"SYLT", std::string("\0eng\x02\x01", 6) + "desc"}}), ""},
    });
}

}  // namespace
}  // namespace kevra
