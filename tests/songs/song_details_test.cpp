/*
 * Checks read_song_details on files written as song.mp3 to a temporary folder. The names come from
 * ID3v2 tags of versions 2.2 to 2.4 in each text encoding, expected as GBK or GB18030 bytes,
 * falling back name by name to an ID3v1 tag. Other cases cover malformed tags and the length
 * worked out from the audio frames. Each case's bytes are built by the support helpers, mostly a
 * tag followed by constant_bitrate_audio(10), and expect_details compares title, singer, tag_found
 * and length_seconds.
 */
#include "songs/song_details.h"

#include <gtest/gtest.h>

#include <string>

#include "support/byte_order_bytes.h"
#include "support/song_files.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using testing::constant_bitrate_audio;
using testing::Frame;
using testing::frame_bytes;
using testing::id3v2_header_bytes;
using testing::id3v2_tag;
using testing::latin1;
using testing::little_endian;
using testing::mpeg_frames;
using testing::size_bytes;
using testing::tagged_song;
using testing::TempFolder;
using testing::text_frame;
using testing::unsynchronised;
using testing::utf16;
using testing::utf8;

// The details of a tagged song with ten seconds of audio.
SongDetails tagged_details(Text title, Text singer = {})
{
    // Ten seconds, because song_with and song_with_body put constant_bitrate_audio(10) after the
    // tag.
    SongDetails details;
    details.title = std::move(title);
    details.singer = std::move(singer);
    details.tag_found = true;
    details.length_seconds = 10;
    return details;
}

// The names an ID3v2 tag alone gives, with ten seconds of audio after it.
SongDetails from_id3v2(Text title, Text singer = {})
{
    // The same result as tagged_details, used for cases whose names come from the ID3v2 tag.
    return tagged_details(std::move(title), std::move(singer));
}

// A 2.3 or 2.4 tag whose frames are the given bytes, followed by ten seconds of audio.
std::string song_with_body(int version, unsigned char flags, const std::string& body)
{
    // Unlike song_with, the body is written exactly as given under a header carrying flags, so
    // cases can pass in unsynchronised bytes or an extended header; the header's size is the
    // body's size.
    return id3v2_header_bytes(version, flags, static_cast<uint32_t>(body.size())) + body + constant_bitrate_audio(10);
}

std::string song_with(int version, const std::vector<Frame>& frames)
{
    return id3v2_tag(version, 0, frames, 64) + constant_bitrate_audio(10);
}

struct Case {
    const char* name;
    std::string bytes;
    SongDetails expected;
};

// Every case writes song.mp3 in the same folder, replacing the last one; lyric is not compared.
void expect_details(const std::vector<Case>& cases)
{
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SongDetails details = read_song_details(folder.write("song.mp3", c.bytes));
        EXPECT_EQ(details.title, c.expected.title);
        EXPECT_EQ(details.singer, c.expected.singer);
        EXPECT_EQ(details.tag_found, c.expected.tag_found);
        EXPECT_EQ(details.length_seconds, c.expected.length_seconds);
    }
}

// "周杰伦", "晴天" and "歌手" in GBK (and GB18030, which agrees on them).
constexpr const char* kJay = "\xd6\xdc\xbd\xdc\xc2\xd7";
constexpr const char* kSunny = "\xc7\xe7\xcc\xec";
constexpr const char* kSinger = "\xb8\xe8\xca\xd6";

// UTF-16 without a mark is expected as big-endian for Latin letters and little-endian for the
// Chinese title, and an odd trailing byte is dropped. Latin-1 bytes pass through as GBK, and only
// the first of NUL-separated values is kept. A blank singer gives way to the band frame (TPE2, or
// TP2 in 2.2), and the first of two title frames wins. An encoding byte of 7 leaves the title
// empty while the tag still counts as found.
TEST(ReadSongDetails, ReadsEachVersionAndTextEncoding)
{
    expect_details({
        {"2.3, ISO-8859-1",
         song_with(3, {text_frame("TIT2", latin1("Hey Jude")), text_frame("TPE1", latin1("The Beatles")),
                       text_frame("TALB", latin1("Past Masters"))}),
         from_id3v2("Hey Jude", "The Beatles")},
        {"2.4, UTF-8",
         song_with(4, {text_frame("TIT2", utf8("\xe6\x99\xb4\xe5\xa4\xa9")),
                       text_frame("TPE1", utf8("\xe5\x91\xa8\xe6\x9d\xb0\xe4\xbc\xa6"))}),
         from_id3v2(kSunny, kJay)},
        {"2.3, UTF-16 little-endian with its mark", song_with(3, {text_frame("TIT2", utf16(1, u"晴天", false, true))}),
         from_id3v2(kSunny)},
        {"2.3, UTF-16 big-endian with its mark", song_with(3, {text_frame("TIT2", utf16(1, u"晴天", true, true))}),
         from_id3v2(kSunny)},
        {"2.4, UTF-16BE without a mark", song_with(4, {text_frame("TIT2", utf16(2, u"晴天", true, false))}),
         from_id3v2(kSunny)},
        {"2.4, UTF-16BE with a needless mark", song_with(4, {text_frame("TIT2", utf16(2, u"晴天", true, true))}),
         from_id3v2(kSunny)},
        {"UTF-16 without its mark, Latin letters big-endian",
         song_with(3, {text_frame("TIT2", utf16(1, u"Yesterday", true, false))}), from_id3v2("Yesterday")},
        {"UTF-16 without its mark, Chinese read little-endian",
         song_with(3, {text_frame("TIT2", utf16(1, u"晴天", false, false))}), from_id3v2(kSunny)},
        {"UTF-16 of odd length: the last byte is left out",
         song_with(3, {text_frame("TIT2", utf16(1, u"晴天", false, true) + "\x41")}), from_id3v2(kSunny)},
        {"ISO-8859-1 holding code page 936 bytes",
         song_with(3, {text_frame("TIT2", latin1(kSunny)), text_frame("TPE1", latin1(kJay))}),
         from_id3v2(kSunny, kJay)},
        // "한" (U+D55C) and U+1F600, which GBK lacks, in their four-byte GB18030 form.
        {"characters beyond GBK", song_with(3, {text_frame("TIT2", utf16(1, u"한\U0001F600", false, true))}),
         from_id3v2("\x83\x36\x84\x33\x94\x39\xfc\x36")},
        {"several values: the first",
         song_with(4, {text_frame("TPE1", latin1(std::string("A\0B", 3))),
                       text_frame("TIT2", utf16(1, std::u16string(u"X\0Y", 3), false, true))}),
         from_id3v2("X", "A")},
        {"2.2 frames",
         id3v2_tag(2, 0,
                   {text_frame("TT2", latin1("Title")), text_frame("TP1", latin1("Singer")),
                    text_frame("TAL", latin1("Album"))}) +
             constant_bitrate_audio(10),
         from_id3v2("Title", "Singer")},
        {"2.2 band when the singer is empty",
         id3v2_tag(2, 0,
                   {text_frame("TT2", latin1("T")), text_frame("TP1", latin1("")), text_frame("TP2", latin1("Band"))}) +
             constant_bitrate_audio(10),
         from_id3v2("T", "Band")},
        {"the band when the singer is empty",
         song_with(
             3, {text_frame("TPE2", latin1("Band")), text_frame("TPE1", latin1(" ")), text_frame("TIT2", latin1("T"))}),
         from_id3v2("T", "Band")},
        {"the singer before the band",
         song_with(4, {text_frame("TPE2", latin1("Band")), text_frame("TPE1", latin1(kSinger))}),
         from_id3v2("", kSinger)},
        {"the first of two title frames",
         song_with(3, {text_frame("TIT2", latin1("One")), text_frame("TIT2", latin1("Two"))}), from_id3v2("One")},
        {"white space trimmed and runs made one space",
         song_with(
             3, {text_frame("TIT2", latin1("  Hey \t Jude\r\n")), text_frame("TPE1", latin1("\xa1\xa1The  Beatles"))}),
         from_id3v2("Hey Jude", "The Beatles")},
        {"an unknown encoding gives nothing", song_with(3, {text_frame("TIT2", "\x07Title")}), from_id3v2("")},
    });
}

// In the plain-size case, the tag's 300 bytes are 10 of frame header, 129 of title body (0x81 has
// its top bit set, so it is no synchsafe byte), the 16-byte TPE1 frame and 145 bytes of padding.
// In the last case, the bytes written at offset 14 read as 256 plainly and as 128 synchsafe. The
// title body is 1 + 255 = 256 bytes, so only the plain reading lands on TPE1.
TEST(ReadSongDetails, UndoesUnsynchronisationAndSkipsWhatItCannotRead)
{
    // U+00FF puts 0xFF 0x00 into little-endian UTF-16, which unsynchronisation changes.
    const std::string y_title = utf16(1, u"\u00FFa", false, true);
    // The expected title for y_title in each case below.
    const Text y_text("\x81\x30\x8b\x37\x61");
    const std::string v3_frames =
        frame_bytes(3, text_frame("TIT2", y_title)) + frame_bytes(3, text_frame("TPE1", latin1("S")));
    const std::string v4_unsynchronised_title = unsynchronised(y_title);
    // Frame flag 0x0002 marks this 2.4 frame as unsynchronised; 0x0003 adds the data length
    // indicator, whose four synchsafe bytes lead the body.
    const Frame v4_frame{"TIT2", v4_unsynchronised_title, 0x0002};
    // A data length indicator: the synchsafe size before unsynchronisation.
    const Frame v4_frame_with_length{
        "TIT2", size_bytes(static_cast<uint32_t>(y_title.size()), 4, true) + v4_unsynchronised_title, 0x0003};
    // Tag flag 0x80 unsynchronises the whole tag, and 0x40 adds an extended header. In 2.3 its
    // size of 6 is followed by 6 bytes; in 2.4 the synchsafe size of 6 covers the size field
    // itself, a flag-byte count of 1 and one flag byte. Compressed or encrypted frames are
    // expected to be skipped, and a group flag adds one leading byte to pass over.
    expect_details({
        {"2.3, the whole tag unsynchronised", song_with_body(3, 0x80, unsynchronised(v3_frames)),
         from_id3v2(y_text, "S")},
        {"2.4, one frame unsynchronised", song_with(4, {v4_frame}), from_id3v2(y_text)},
        {"2.4, a frame unsynchronised with its data length", song_with(4, {v4_frame_with_length}), from_id3v2(y_text)},
        {"2.4, every frame unsynchronised by the tag's flag",
         song_with_body(4, 0x80, frame_bytes(4, {"TIT2", v4_unsynchronised_title})), from_id3v2(y_text)},
        {"2.3 extended header",
         song_with_body(3, 0x40, std::string("\0\0\0\x06", 4) + std::string(6, '\0') + v3_frames),
         from_id3v2(y_text, "S")},
        {"2.4 extended header",
         song_with_body(4, 0x40,
                        std::string("\0\0\0\x06\x01\0", 6) + frame_bytes(4, text_frame("TIT2", latin1("Title")))),
         from_id3v2("Title")},
        {"2.3 compressed and encrypted frames are skipped",
         song_with(3, {text_frame("TIT2", latin1("Packed"), 0x0080), text_frame("TPE1", latin1("Hidden"), 0x0040),
                       text_frame("TIT2", latin1("Plain"))}),
         from_id3v2("Plain")},
        {"2.4 compressed and encrypted frames are skipped",
         song_with(4, {text_frame("TIT2", latin1("Packed"), 0x0009), text_frame("TPE1", latin1("Hidden"), 0x0004),
                       text_frame("TPE1", latin1("Shown"))}),
         from_id3v2("", "Shown")},
        {"2.3 group byte", song_with(3, {text_frame("TIT2", "\x05" + latin1("Grouped"), 0x0020)}),
         from_id3v2("Grouped")},
        {"2.4 group byte", song_with(4, {text_frame("TIT2", "\x05" + latin1("Grouped"), 0x0040)}),
         from_id3v2("Grouped")},
        {"2.2 compression flag: no frame can be read",
         id3v2_tag(2, 0x40, {text_frame("TT2", latin1("Title"))}) + constant_bitrate_audio(10), from_id3v2("")},
        {"2.4 frame size written as a plain number",
         id3v2_header_bytes(4, 0, 300) + "TIT2" + std::string("\0\0\0\x81\0\0", 6) + latin1(std::string(128, 'x')) +
             frame_bytes(4, text_frame("TPE1", latin1("After"))) + std::string(300 - 10 - 129 - 16, '\0') +
             constant_bitrate_audio(10),
         from_id3v2(Text(std::string(128, 'x')), "After")},
        {"2.4 plain frame size that also reads as synchsafe: the reading that lands on the next frame",
         song_with(4, {Frame{"TIT2", latin1(std::string(255, 'x'))}, text_frame("TPE1", latin1("After"))})
                 .replace(10 + 4, 4, std::string("\0\0\x01\0", 4)),
         from_id3v2(Text(std::string(255, 'x')), "After")},
    });
}

TEST(ReadSongDetails, MalformedTagsNeverReadPastTheirEnd)
{
    const std::string title_frame = frame_bytes(3, text_frame("TIT2", latin1("Title")));
    // tag_found with no names and no length: what an empty tag with no audio after it gives.
    SongDetails nothing_known;
    nothing_known.tag_found = true;
    // No length, because the first case's file ends inside its tag with no audio.
    SongDetails title_only = from_id3v2("Title");
    title_only.length_seconds = std::nullopt;
    // A TIT2 that claims 256 bytes in a 20-byte tag, or a frame one byte longer than its tag,
    // gives no names but still the ten-second length. A header under 10 bytes, version 5, or a
    // size byte with its top bit set gives nothing, not even tag_found.
    expect_details({
        {"a tag size past the end of the file",
         id3v2_header_bytes(3, 0, 100000) + title_frame + std::string("TPE1\0\0\0\x50\0\0Cut", 13), title_only},
        {"a frame past the end of its tag",
         id3v2_header_bytes(3, 0, 20) + "TIT2" + std::string("\0\0\x01\0\0\0", 6) + latin1("Title") + "12345" +
             constant_bitrate_audio(10),
         from_id3v2("")},
        {"a frame that would end exactly past the tag",
         id3v2_header_bytes(3, 0, static_cast<uint32_t>(title_frame.size() - 1)) + title_frame +
             constant_bitrate_audio(10),
         from_id3v2("")},
        {"a header cut short", std::string("ID3\x03\0\0\0\0", 8), {}},
        {"an unknown version", id3v2_header_bytes(5, 0, static_cast<uint32_t>(title_frame.size())) + title_frame, {}},
        {"a size field that is not synchsafe", std::string("ID3\x03\0\0\0\0\x80\0", 10) + title_frame, {}},
        {"a tag and nothing else", id3v2_tag(4, 0, {}), nothing_known},
        {"an empty file", "", {}},
    });
}

TEST(ReadSongDetails, TakesEachNameFromTheID3v2TagElseTheID3v1Tag)
{
    // tagged_song appends an ID3v1 tag, whose title is expected trimmed with its inner spaces made
    // one, as with ID3v2 text.
    const std::string v1_only = constant_bitrate_audio(10) + tagged_song("  Short  Title ", kJay);

    // In the second case, the title comes from ID3v2, longer than ID3v1 holds, and the singer
    // comes from ID3v1 because TPE1 is empty. In the third, TIT2's size of 256 overruns the
    // 20-byte tag, so both names fall to ID3v1.
    expect_details({
        {"ID3v1 alone, as written", v1_only, tagged_details("Short Title", kJay)},
        {"both: each name from ID3v2 where it has one",
         id3v2_tag(3, 0,
                   {text_frame("TIT2", latin1("A Title Longer Than The Thirty Bytes Of ID3v1")),
                    text_frame("TPE1", latin1(""))}) +
             constant_bitrate_audio(10) + tagged_song("A Title Longer Than The Thirt", "Singer One"),
         tagged_details("A Title Longer Than The Thirty Bytes Of ID3v1", "Singer One")},
        {"a tag whose frames are broken falls back to ID3v1",
         id3v2_header_bytes(3, 0, 20) + "TIT2" + std::string("\0\0\x01\0\0\0", 6) + "0123456789" +
             constant_bitrate_audio(10) + tagged_song("Old", ""),
         tagged_details("Old")},
    });
}

TEST(ReadSongDetails, ReadsTheTitleFromTheFirstMebibyteOfALargeTag)
{
    // 1,100 KiB is more than one mebibyte, so a frame placed after the picture lies past what is
    // read, while one placed before it is read.
    const std::string picture(1100 * 1024, '\x11');
    SongDetails title_only = from_id3v2("Before");
    SongDetails no_title = from_id3v2("");
    expect_details({
        {"a title before a large picture", song_with(4, {text_frame("TIT2", latin1("Before")), Frame{"APIC", picture}}),
         title_only},
        {"a title after the first mebibyte is not read",
         song_with(4, {Frame{"APIC", picture}, text_frame("TIT2", latin1("After"))}), no_title},
    });
}

// A Xing or Info frame's body from its fourth byte on: side information, marker,
// flags, frame count.
std::string xing_body(std::string_view marker, uint32_t flags, uint32_t frames)
{
    return std::string(32, '\0') + std::string(marker) + size_bytes(flags, 4, false) + size_bytes(frames, 4, false);
}

// A 26-byte file that holds a single MPEG 2 layer III frame header (8 kbit/s, 22.05 kHz,
// mono) with a Xing frame counting 0xFFFFFFFF frames.
std::string mpeg2_xing_claiming_all_frames()
{
    // 4 header bytes, 9 of side information, the marker, flags 0x01 for a frame count, the count
    // and one last zero byte: 26 bytes in all.
    return std::string("\xFF\xF3\x10\xC0", 4) + std::string(9, '\0') + "Xing" + size_bytes(0x01, 4, false) +
           size_bytes(0xFFFFFFFF, 4, false) + std::string(1, '\0');
}

std::string vbri_body(uint32_t frames)
{
    return std::string(32, '\0') + "VBRI" + std::string("\0\x01\0\0\0\x50", 6) + size_bytes(100000, 4, false) +
           size_bytes(frames, 4, false);
}

// The APE tag is 8 + 24 + 15,936 + 32 = 16,000 bytes, its footer counting everything but the
// 32-byte header. The cases expect it to be left out of the audio whether it ends the file or sits
// before the ID3v1 tag.
TEST(ReadSongDetails, TheLengthComesFromTheAudio)
{
    // An APE tag of 16,000 bytes (one second of the audio): header, items, footer.
    const std::string ape = "APETAGEX" + std::string(24, '\0') + std::string(16000 - 64, 'i') + "APETAGEX" +
                            little_endian(2000) + little_endian(16000 - 32) + little_endian(1) +
                            little_endian(0x80000000) + std::string(8, '\0');
    // An empty 2.3 tag placed in front of most cases' audio.
    const std::string tag = id3v2_tag(3, 0, {}, 100);
    const std::string tagged = tagged_song("T", "A");
    // The last 128 bytes of a tagged song: its ID3v1 tag alone.
    const std::string id3v1_tag = tagged.substr(tagged.size() - 128);
    struct LengthCase {
        const char* name;
        std::string bytes;
        std::optional<int32_t> seconds;
    };
    // 1,148 frames of 1,152 samples at 44.1 kHz are 29.99 seconds, expected as 30. Info flags 0x0E
    // lack the frame-count bit 0x01, so the length of 384 frames comes from the bitrate. The 64
    // KiB window is 65,536 bytes, so 60,000 zero bytes before the first frame fall inside it and
    // 66,000 do not. A single frame rounds to 0 seconds.
    const LengthCase cases[] = {
        {"constant bitrate, no tags", constant_bitrate_audio(10), 10},
        {"constant bitrate between tags at both ends", tag + constant_bitrate_audio(7) + tagged_song("T", "A"), 7},
        {"an APE tag at the end is not audio", tag + constant_bitrate_audio(7) + ape, 7},
        {"an APE tag before the ID3v1 tag", tag + constant_bitrate_audio(7) + ape + id3v1_tag, 7},
        // 766 frames of 1,152 samples at 44.1 kHz: 20.01 seconds.
        {"a Xing frame counts the frames", tag + mpeg_frames(766, xing_body("Xing", 0x0F, 766)), 20},
        {"an Info frame counts the frames", tag + mpeg_frames(1148, xing_body("Info", 0x01, 1148)), 30},
        {"an Info frame without a count: the bitrate", tag + mpeg_frames(384, xing_body("Info", 0x0E, 1148)), 10},
        {"a VBRI frame counts the frames", tag + mpeg_frames(1148, vbri_body(1148)), 30},
        // 4,294,967,295 frames of 576 samples at 22.05 kHz would be 112,195,064 seconds.
        {"a count of more frames than the audio's bytes hold at 8 kbit/s", mpeg2_xing_claiming_all_frames(), std::nullopt},
        // 3,500 bytes of audio last 3.5 seconds at 8 kbit/s; 134 frames 3.5004 seconds.
        {"a frame count within the audio's bytes at 8 kbit/s, rounded",
         tag + mpeg_frames(8, xing_body("Xing", 0x01, 134)) + std::string(3500 - 8 * testing::kCbrFrameLength, '\0'), 4},
        {"a stray sync before the first frame",
         tag + std::string("\xFF\xFB\x90\x00junk", 8) + constant_bitrate_audio(10), 10},
        {"the first frame within the first 64 KiB after the tag",
         tag + std::string(60000, '\0') + constant_bitrate_audio(10), 10},
        {"no frame within the first 64 KiB after the tag", tag + std::string(66000, '\0') + constant_bitrate_audio(10),
         std::nullopt},
        {"a single frame that ends the file", tag + mpeg_frames(1), 0},
        {"no audio", tag + tagged_song("T", "A"), std::nullopt},
        {"reserved values are no frame", tag + std::string("\xFF\xFF\xFF\xFF", 4) + std::string(2000, '\0'),
         std::nullopt},
    };
    TempFolder folder;
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_song_details(folder.write("song.mp3", c.bytes)).length_seconds, c.seconds);
    }
}

// A path that does not exist and a folder named like a song both give an empty SongDetails.
TEST(ReadSongDetails, AMissingFileGivesNothing)
{
    TempFolder folder;
    EXPECT_EQ(read_song_details(folder.child("missing.mp3")), SongDetails{});
    EXPECT_EQ(read_song_details(folder.make_folder("folder.mp3")), SongDetails{});
}

}  // namespace
}  // namespace kevra
