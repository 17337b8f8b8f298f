// Ogg Vorbis and Ogg Opus files made byte by byte, read through read_song_details: the
// comment header across pages, the length from the last page, and damaged files. What
// the Vorbis comment gives is covered by vorbis_comment_test.cpp.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "songs/ogg/ogg_pages.h"
#include "songs/song_details.h"
#include "support/ogg_bytes.h"
#include "support/read_recorder.h"
#include "support/song_details_cases.h"
#include "support/song_files.h"
#include "support/temp_folder.h"
#include "support/vorbis_comment_bytes.h"

namespace kevra {
namespace {

using testing::expect_details;
using testing::id3v2_tag;
using testing::kOggNoGranule;
using testing::kOggSerial;
using testing::latin1;
using testing::ogg_audio_packets;
using testing::ogg_packet_pages;
using testing::ogg_page;
using testing::ogg_song;
using testing::opus_head;
using testing::opus_tags;
using testing::ReadRecorder;
using testing::TempFolder;
using testing::text_frame;
using testing::vorbis_comment;
using testing::vorbis_comment_header;
using testing::vorbis_identification;

// The comment packet body shared by most cases; kCommentRead is what reading it from a ten-second
// stream gives, with its LYRICS entry landing in lyric.
const std::string kComment = vorbis_comment({"TITLE=Title", "ARTIST=Singer", "LYRICS=Words"});
const std::string kVorbisHead = vorbis_identification(44100);
// Half a second of pre-skip, which the length leaves out.
const std::string kOpusHead = opus_head(24000);
// Vorbis granules count samples at the identification header's rate, so 10 × 44,100 is ten
// seconds.
constexpr int64_t kVorbisTenSeconds = 441000;
// Opus granules count 48 kHz samples and include the pre-skip: 504,000 less the 24,000 pre-skip
// leaves 480,000, which is ten seconds.
constexpr int64_t kOpusTenSeconds = 480000 + 24000;

// Builds an expected SongDetails field by field; lyric stays empty unless it is given.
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

const SongDetails kCommentRead = details("Title", "Singer", true, 10, "Words");

// A comment whose header packet (signature and framing byte included) takes exactly
// size bytes, its vendor string making up the room.
std::string vorbis_comment_header_of_size(std::size_t size, const std::vector<std::string>& entries)
{
    // The header's size with an empty vendor; size minus this is the vendor length that makes the
    // packet exactly size bytes, so size must be at least this large or the subtraction wraps
    // around.
    const std::size_t others = vorbis_comment_header(vorbis_comment(entries, "")).size();
    return vorbis_comment_header(vorbis_comment(entries, std::string(size - others, 'v')));
}

TEST(OggDetails, TheCommentHeaderMaySpanPages)
{
    const std::string lyric(100 * 1024, 'L');
    const std::string long_comment = vorbis_comment({"TITLE=Title", "ARTIST=Singer", "LYRICS=" + lyric});
    // sequence is passed by reference, so each call numbers its pages after the previous call's
    // pages; it is reset to 0 before the woven file is built.
    uint32_t sequence = 0;
    // Both header packets go to a single call, so they are expected to share the first page.
    const std::string both_on_one_page =
        ogg_packet_pages(kOggSerial, sequence, {kVorbisHead, vorbis_comment_header(kComment)}, 0, true) +
        ogg_packet_pages(kOggSerial, sequence, ogg_audio_packets(), kVorbisTenSeconds, false, true);
    // The comment's pages with pages of another stream before and between them.
    sequence = 0;
    const std::string first_page = ogg_packet_pages(kOggSerial, sequence, {kVorbisHead}, 0, true);
    const std::string comment_pages = ogg_packet_pages(kOggSerial, sequence, {vorbis_comment_header(long_comment)}, 0);
    const std::string audio_pages = ogg_packet_pages(kOggSerial, sequence, ogg_audio_packets(), kVorbisTenSeconds);
    // Searching from offset 1 passes over the comment's own first page and finds where its second
    // page starts, which is where a page of stream 7 is spliced in; the 100 KiB lyric makes sure
    // there is a second page.
    const std::size_t second_comment_page = comment_pages.find("OggS", 1);
    uint32_t other_sequence = 0;
    // Stream 7 gets one page before the comment and a 500-byte packet between its two halves; the
    // expected details still hold the whole lyric, so only kOggSerial's pages may be joined into
    // the packet.
    const std::string woven =
        first_page + ogg_packet_pages(7, other_sequence, {"\x80theora" + std::string(40, 't')}, 0, true) +
        comment_pages.substr(0, second_comment_page) + ogg_packet_pages(7, other_sequence, {std::string(500, 'x')}, 0) +
        comment_pages.substr(second_comment_page) + audio_pages;
    // The last argument of ogg_song (4 or 3) sets the lacing values per page. The packet that
    // starts "\x05vorbis" carries the signature but not the comment's type byte, so tag_found is
    // expected false while the length is still read. The ID3v2 case expects the tag in front to be
    // passed over and the names to come from the Ogg comment.
    expect_details({
        {"Vorbis: a comment header over pages of four lacing values",
         ogg_song(kVorbisHead, vorbis_comment_header(kComment), kVorbisTenSeconds, 4), kCommentRead},
        {"Opus: a comment header over pages of four lacing values",
         ogg_song(kOpusHead, opus_tags(kComment), kOpusTenSeconds, 4), kCommentRead},
        {"Vorbis: a 100 KiB lyric over two full pages",
         ogg_song(kVorbisHead, vorbis_comment_header(long_comment), kVorbisTenSeconds),
         details("Title", "Singer", true, 10, lyric)},
        {"Opus: a 100 KiB lyric over two full pages", ogg_song(kOpusHead, opus_tags(long_comment), kOpusTenSeconds),
         details("Title", "Singer", true, 10, lyric)},
        {"a packet of a multiple of 255 bytes ends with a lacing value of 0",
         ogg_song(kVorbisHead, vorbis_comment_header_of_size(255 * 3, {"TITLE=Title", "ARTIST=Singer", "LYRICS=Words"}),
                  kVorbisTenSeconds, 3),
         kCommentRead},
        {"both headers on the first page", both_on_one_page, kCommentRead},
        {"pages of another stream between the comment's pages", woven, details("Title", "Singer", true, 10, lyric)},
        {"a second packet that is no comment header: no tag",
         ogg_song(kVorbisHead, "\x05vorbis" + std::string(100, 'b'), kVorbisTenSeconds), details("", "", false, 10)},
        {"an ID3v2 tag in front",
         id3v2_tag(3, 0, {text_frame("TIT2", latin1("Id3"))}, 100) +
             ogg_song(kOpusHead, opus_tags(kComment), kOpusTenSeconds),
         kCommentRead},
    });
}

TEST(OggDetails, ReadsTheCommentHeaderFromTheFirstPagesOnly)
{
    // A picture of some size, base64 as comment headers carry it.
    const auto comment_with_picture = [](std::size_t picture_size) {
        // TITLE comes before the picture, and ARTIST and LYRICS come after it. A read that stops
        // inside the picture therefore keeps only the title, as the second case expects, while a 7
        // MiB picture is still expected to be read past.
        return vorbis_comment({"TITLE=Title", "METADATA_BLOCK_PICTURE=" + std::string(picture_size, 'Q'),
                               "ARTIST=Singer", "LYRICS=Words"});
    };
    expect_details({
        {"a lyric after a picture of 7 MiB",
         ogg_song(kVorbisHead, vorbis_comment_header(comment_with_picture(7 << 20)), kVorbisTenSeconds), kCommentRead},
        {"a lyric after a picture that the first pages' read cannot hold: the entries before it",
         ogg_song(kOpusHead, opus_tags(comment_with_picture(kOggMostHeaderRead)), kOpusTenSeconds),
         details("Title", "", true, 10)},
    });
}

TEST(OggDetails, TheLengthComesFromTheStreamsLastPageWithAGranule)
{
    // In the "just within" case, the zeros make the bytes from vorbis's last "OggS" to the end
    // exactly kOggLastRead long. The case before adds kOggLastRead zeros, which puts the whole
    // last page further back than that.
    const std::string vorbis = ogg_song(kVorbisHead, vorbis_comment_header(kComment), kVorbisTenSeconds);
    const std::string opus = ogg_song(kOpusHead, opus_tags(kComment), kOpusTenSeconds);
    // Its own granule is 0, so the pages appended to it below carry the stream's only ten-second
    // granule. The last of those pages holds another stream's page as packet data, which a
    // backward search for "OggS" meets first.
    const std::string vorbis_pages = ogg_song(kVorbisHead, vorbis_comment_header(kComment), 0);
    uint32_t sequence = 10;
    struct LengthCase {
        const char* name;
        std::string bytes;
        std::optional<int32_t> seconds;
    };
    // 441,000 + 22,050 samples at 44.1 kHz is 10.5 seconds, expected as 11. The Opus granule of
    // 20,000 is below the 24,000 pre-skip, so there is no length. A granule of -1 marks a page on
    // which no packet ends, and its lacing value of 255 leaves the packet open. 48,000 × 1,000,000
    // is a million seconds of Opus.
    const LengthCase cases[] = {
        {"Vorbis: the granule over the rate", vorbis, 10},
        {"Vorbis: rounded to the nearest second",
         ogg_song(kVorbisHead, vorbis_comment_header(kComment), 44100 * 10 + 22050), 11},
        {"Vorbis: a rate of 0", ogg_song(vorbis_identification(0), vorbis_comment_header(kComment), kVorbisTenSeconds),
         std::nullopt},
        {"Opus: the granule less the pre-skip, at 48 kHz", opus, 10},
        {"Opus: a granule below the pre-skip", ogg_song(kOpusHead, opus_tags(kComment), 20000), std::nullopt},
        {"a last page on which no packet ends: the page before it",
         vorbis + ogg_page(0, -1, kOggSerial, 20, std::string(1, '\xFF'), std::string(255, 'a')), 10},
        {"a later page of another stream is passed over",
         vorbis + ogg_page(0, 44100 * 99, 7, 0, std::string(1, '\x10'), std::string(16, 'a')), 10},
        {"a page of another stream inside the last packet is passed over",
         vorbis_pages + ogg_packet_pages(kOggSerial, sequence, {std::string(100, 'a')}, kVorbisTenSeconds) +
             ogg_packet_pages(kOggSerial, sequence, {ogg_page(0, 44100 * 99, 7, 0, "", "")}, kOggNoGranule),
         10},
        {"a last page more than 64 KiB before the end", vorbis + std::string(kOggLastRead, '\0'), std::nullopt},
        {"a last page just within the last 64 KiB",
         vorbis + std::string(kOggLastRead - vorbis.size() + vorbis.rfind("OggS"), '\0'), 10},
        {"a granule the file's bytes cannot hold", ogg_song(kOpusHead, opus_tags(kComment), 48000LL * 1000000),
         std::nullopt},
    };
    // Each case is read through MemoryBytes rather than a file, and only length_seconds is
    // compared.
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_song_details(MemoryBytes(c.bytes)).length_seconds, c.seconds);
    }
}

TEST(OggDetails, ADamagedFileGivesWhatItsBytesHold)
{
    // The comment on pages of eight lacing values: 2,040 bytes a page at most.
    const std::string lyric(5000, 'L');
    const std::string comment = vorbis_comment({"TITLE=Title", "ARTIST=Singer", "LYRICS=" + lyric});
    const std::string song = ogg_song(kVorbisHead, vorbis_comment_header(comment), kVorbisTenSeconds, 8);
    // Where the second page begins; the "cut after the identification header" case expects
    // first_page to hold that header alone.
    const std::size_t second_page = song.find("OggS", 1);
    const std::size_t lyric_start = song.find("LYRICS=");
    // The start of the page that carries the first audio packet: the last "OggS" before that
    // packet's bytes.
    const std::size_t audio_start = song.rfind("OggS", song.find(ogg_audio_packets()[0]));
    const std::string first_page = song.substr(0, second_page);
    // A page whose 255 lacing values claim 65,025 bytes.
    const std::string long_page =
        ogg_page(0, 0, kOggSerial, 1, std::string(255, '\xFF'), vorbis_comment_header(kComment));
    const SongDetails no_tag = details("", "", false, std::nullopt);
    // Each cut gives what the bytes before it hold. The vendor cut finds the tag but no names, the
    // lyric cut keeps title and singer but no lyric, and with no audio page in reach the length
    // stays empty. The zeroed tail is longer than kOggLastRead, so no page lies in the last
    // window.
    expect_details({
        {"cut inside the first page's header", song.substr(0, 20), {}},
        {"cut inside the identification header", song.substr(0, second_page - 20), {}},
        {"cut after the identification header", first_page, no_tag},
        {"cut inside the comment's vendor", song.substr(0, second_page + 50), details("", "", true, std::nullopt)},
        {"cut inside the lyric", song.substr(0, lyric_start + 1000), details("Title", "Singer", true, std::nullopt)},
        {"cut before the audio", song.substr(0, audio_start), details("Title", "Singer", true, std::nullopt, lyric)},
        {"the audio zeroed", song.substr(0, audio_start) + std::string(kOggLastRead + 1000, '\0'),
         details("Title", "Singer", true, std::nullopt, lyric)},
        {"lacing values cut by the end of the file", first_page + long_page.substr(0, 27 + 100), no_tag},
        {"lacing values that claim a body past the end of the file", first_page + long_page,
         details("Title", "Singer", true, std::nullopt, "Words")},
        {"zero bytes after the first page", first_page + std::string(100000, '\0'), no_tag},
    });
}

TEST(OggDetails, AnOggFileNamedMp3IsReadAsOgg)
{
    TempFolder folder;
    // The song is written under an .mp3 name, yet its Ogg comment is expected, so the format is
    // judged by the file's bytes rather than its name.
    const std::string song = ogg_song(kOpusHead, opus_tags(kComment), kOpusTenSeconds);
    EXPECT_EQ(read_song_details(folder.write("song.mp3", song)), kCommentRead);
}

TEST(OggDetails, ReadsOnlyTheFirstPagesAndTheLast64KiB)
{
    uint32_t sequence = 0;
    std::string song = ogg_packet_pages(kOggSerial, sequence, {kVorbisHead}, 0, true) +
                       ogg_packet_pages(kOggSerial, sequence, {vorbis_comment_header(kComment)}, 0);
    // The bytes of the two header pages, which the bound at the end allows the reader to take in
    // full.
    const auto first_pages = static_cast<int64_t>(song.size());
    // Each 16,000-byte packet adds 44,100 to the granule, one second at 44.1 kHz, until the file
    // reaches 4 MiB, far more than the reads allowed below.
    for (int64_t granule = 44100; song.size() < (4 << 20); granule += 44100) {
        song += ogg_packet_pages(kOggSerial, sequence, {std::string(16000, 'a')}, granule);
    }
    const ReadRecorder bytes(song);
    const SongDetails read = read_song_details(bytes);
    EXPECT_EQ(read.title, Text("Title"));
    ASSERT_TRUE(read.length_seconds.has_value());
    // The bytes handed back by every recorded read must stay within the first pages, one more 64
    // KiB piece, the last kOggLastRead bytes and 1,024 bytes of slack.
    int64_t total = 0;
    for (const ReadRecorder::Read& r : bytes.reads()) {
        total += r.given;
    }
    // The first pages are read in pieces of 64 KiB.
    EXPECT_LE(total, first_pages + (64 << 10) + kOggLastRead + 1024);
}

}  // namespace
}  // namespace kevra
