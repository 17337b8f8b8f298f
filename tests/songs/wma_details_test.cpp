/*
 * Tests of the WMA reader on ASF files built byte by byte. Each case gives the whole file to
 * expect_details: the title and author come from the Content Description object, the lyric from a
 * WM/Lyrics descriptor in the Extended Content Description, and the length from the File
 * Properties play duration less the preroll, limited by the file's size. The helpers here build
 * the children and the expected SongDetails. The last test calls read_wma on a ReadRecorder to
 * check which bytes are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "songs/asf/wma_details.h"
#include "songs/byte_source.h"
#include "songs/song_details.h"
#include "support/asf_bytes.h"
#include "support/read_recorder.h"
#include "support/song_details_cases.h"
#include "support/song_files.h"

namespace kevra {
namespace {

using testing::expect_details;
using testing::asf_object;
using testing::content_description;
using testing::Descriptor;
using testing::extended_content;
using testing::file_properties;
using testing::kStreamPropertiesGuid;
using testing::little_endian;
using testing::overlaps;
using testing::ReadRecorder;
using testing::utf16le;
using testing::wma_file;

// "晴天" and "周杰伦" in GBK and in UTF-8.
constexpr const char* kSunny = "\xc7\xe7\xcc\xec";
constexpr const char* kJay = "\xd6\xdc\xbd\xdc\xc2\xd7";
constexpr const char* kSunnyUtf8 = "\xe6\x99\xb4\xe5\xa4\xa9";

// Thirteen seconds of play, three of them preroll.
const std::string kTenSeconds = file_properties(130'000'000, 3000);

// 8,000 bytes of audio: enough for ten seconds at the lowest rate the reader believes.
std::string song(const std::vector<std::string>& children)
{
    // The 8,000 bytes include the Data object's own 24-byte header. Every file here is therefore
    // the Header Object plus 8,000 bytes.
    return wma_file(children, 8000);
}

// Both texts are zero-terminated UTF-16LE.
std::string described(std::u16string_view title, std::u16string_view author)
{
    return content_description(utf16le(title), utf16le(author));
}

// Type 0 marks the descriptor's value as a UTF-16LE string.
std::string lyrics(std::u16string_view text)
{
    return extended_content({{u"WM/Lyrics", 0, utf16le(text)}});
}

// The default of 10 seconds matches kTenSeconds, which most cases include.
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

// The expected value when neither description object is present: no texts, tag_found false, and
// only a length.
SongDetails untagged(std::optional<int32_t> seconds)
{
    SongDetails d;
    d.length_seconds = seconds;
    return d;
}

TEST(WmaDetails, ReadsBothDescriptionObjects)
{
    // 5,000 bytes stored as a type-1 (bytes) descriptor. The reader must step over it to reach the
    // lyric after it.
    const std::string picture(5000, '\xff');
    // Titles and authors are converted to the program's code page. The lyric is given as UTF-8
    // instead. U+3000 counts as white space when trimming. A text that ends in an odd byte loses
    // that byte. A type-1 WM/Lyrics descriptor is skipped in favour of the string one after it.
    // Either description object alone sets tag_found, even when it is empty. Changing the first
    // byte of the header GUID expects an empty result.
    expect_details({
        {"title, author and lyric",
         song({kTenSeconds, described(u"Hey Jude", u"The Beatles"), lyrics(u"Hey Jude\r\nDon't make it bad")}),
         details("Hey Jude", "The Beatles", "Hey Jude\r\nDon't make it bad")},
        {"UTF-16 names in the program's code page, the lyric in UTF-8",
         song({kTenSeconds, described(u"晴天", u"周杰伦"), lyrics(u"晴天")}), details(kSunny, kJay, kSunnyUtf8)},
        // "한" (U+D55C) and U+1F600, which GBK lacks, in their four-byte GB18030 form.
        {"characters beyond GBK", song({kTenSeconds, described(u"한\U0001F600", u"")}),
         details("\x83\x36\x84\x33\x94\x39\xfc\x36", "")},
        {"white space trimmed and runs made one space",
         song({kTenSeconds, described(u"  Hey \t Jude\r\n", u"The\u3000 Beatles")}), details("Hey Jude", "The Beatles")},
        {"texts end at their first zero character",
         song({kTenSeconds, content_description(utf16le(std::u16string(u"Title\0Junk", 10)), utf16le(u"Singer"))}),
         details("Title", "Singer")},
        {"texts without a closing zero",
         song({kTenSeconds, content_description(utf16le(u"Title", false), utf16le(u"Singer", false))}),
         details("Title", "Singer")},
        {"an odd last byte is left out",
         song({kTenSeconds, content_description(utf16le(u"Title", false) + "\x41", utf16le(u"Singer"))}),
         details("Title", "Singer")},
        {"the lyric among other descriptors, a picture passed over",
         song({kTenSeconds, extended_content({{u"WM/AlbumTitle", 0, utf16le(u"Album")},
                                              {u"WM/Picture", 1, picture},
                                              {u"WM/TrackNumber", 3, little_endian(4, 4)},
                                              {u"WM/Lyrics", 0, utf16le(u"Words")}})}),
         details("", "", "Words")},
        {"a lyric that is no string is passed over",
         song({kTenSeconds, extended_content({{u"WM/Lyrics", 1, "\x01\x02"}, {u"WM/Lyrics", 0, utf16le(u"Words")}})}),
         details("", "", "Words")},
        {"the first lyric", song({kTenSeconds, extended_content({{u"WM/Lyrics", 0, utf16le(u"One")},
                                                                {u"WM/Lyrics", 0, utf16le(u"Two")}})}),
         details("", "", "One")},
        {"descriptor names match in their own case only",
         song({kTenSeconds, extended_content({{u"wm/lyrics", 0, utf16le(u"Words")}})}), details("", "")},
        {"the first description object",
         song({kTenSeconds, described(u"One", u"A"), described(u"Two", u"B"), lyrics(u"First"), lyrics(u"Second")}),
         details("One", "A", "First")},
        {"objects in any order, unknown ones between",
         song({lyrics(u"Words"), asf_object(kStreamPropertiesGuid, std::string(60, '\0')), described(u"T", u"S"),
               kTenSeconds}),
         details("T", "S", "Words")},
        {"an extended description alone is a tag", song({kTenSeconds, extended_content({})}), details("", "")},
        {"a description alone is a tag", song({kTenSeconds, described(u"", u"")}), details("", "")},
        {"neither: no tag", song({kTenSeconds}), untagged(10)},
        {"an ID3v2 tag in front", testing::id3v2_tag(3, 0, {}, 100) + song({kTenSeconds, described(u"T", u"S")}),
         details("T", "S")},
        {"a header of another GUID is not WMA",
         std::string("\x31") + song({kTenSeconds, described(u"T", u"S")}).substr(1), {}},
    });
}

// Play duration is in 100 ns units and preroll in milliseconds. For 130,000,000 and 3,000: 13 s −
// 3 s = 10 s. 105,000,000 is 10.5 s, which rounds up to 11. Zero or negative remainders give no
// length. So does a preroll of 2^62 ms, which would overflow once turned into 100 ns units.
TEST(WmaDetails, TheLengthIsThePlayDurationLessThePreroll)
{
    // File Properties has fixed-size fields, so every file length_of builds is the same size as
    // this one. That lets the bound below apply to all of them.
    const std::string plain = song({file_properties(1, 0)});
    // The most seconds the plain song's bytes hold at 500 bytes a second.
    const uint64_t most = plain.size() / 500;
    const auto length_of = [](uint64_t play, uint64_t preroll) { return song({file_properties(play, preroll)}); };
    // The properties body holds 16 + 8 + 8 + 8 + 8 + 8 = 56 bytes before the preroll. A 60-byte
    // cut of that body ends inside the preroll, so there is no length. A length is only kept when
    // the file could carry it at 500 bytes a second. So most seconds pass and most + 1 do not.
    expect_details({
        {"play less preroll", length_of(130'000'000, 3000), untagged(10)},
        {"no preroll", length_of(100'000'000, 0), untagged(10)},
        {"half a second rounds up", length_of(105'000'000, 0), untagged(11)},
        {"less than half a second rounds down", length_of(104'999'999, 0), untagged(10)},
        {"no play duration", length_of(0, 0), untagged(std::nullopt)},
        {"a preroll as long as the play", length_of(30'000'000, 3000), untagged(std::nullopt)},
        {"a preroll longer than the play", length_of(30'000'000, 4000), untagged(std::nullopt)},
        {"a preroll that would overflow", length_of(30'000'000, uint64_t{1} << 62), untagged(std::nullopt)},
        {"as long as the bytes hold", length_of(most * 10'000'000, 0), untagged(static_cast<int32_t>(most))},
        {"longer than the bytes hold", length_of((most + 1) * 10'000'000, 0), untagged(std::nullopt)},
        {"a play duration of all ones", length_of(~uint64_t{0}, 0), untagged(std::nullopt)},
        {"a properties object cut before its preroll",
         song({asf_object(testing::kFilePropertiesGuid, kTenSeconds.substr(24, 60))}), untagged(std::nullopt)},
    });
}

TEST(WmaDetails, DamagedFilesGiveWhatCanBeRead)
{
    // Padding before the description keeps a cut file long enough for its ten seconds.
    const std::string padding = asf_object(kStreamPropertiesGuid, std::string(6000, '\0'));
    const std::string description = described(u"Title", u"Singer");
    const std::string extended = lyrics(u"Lyric words");
    const std::vector<std::string> children = {padding, kTenSeconds, description, extended};
    const std::string file = song(children);
    // 24 bytes of Header Object header, then the 4-byte object count and the 2 reserved bytes.
    const std::size_t children_start = 30;
    const std::size_t description_start = children_start + padding.size() + kTenSeconds.size();
    const std::size_t extended_start = description_start + description.size();
    const std::size_t header_end = extended_start + extended.size();
    const auto cut_at = [&](std::size_t end) { return file.substr(0, end); };
    // The replacement overwrites bytes in place, so the file keeps its length and every offset
    // above stays valid.
    const auto replaced = [&](std::size_t at, const std::string& bytes) {
        return std::string(file).replace(at, bytes.size(), bytes);
    };
    const auto size_field = [](uint64_t size) { return little_endian(size, 8); };
    // Keeps the padding and File Properties first, so these files still expect ten seconds.
    const auto with_children = [&](const std::vector<std::string>& more) {
        std::vector<std::string> all = {padding, kTenSeconds};
        all.insert(all.end(), more.begin(), more.end());
        return song(all);
    };
    const SongDetails all = details("Title", "Singer", "Lyric words");

    // Offset 16 is the Header Object's size field and offset 24 its object count. Cutting 4 bytes
    // from the description drops the author's terminator and its last character. The whole author
    // is then lost, not shortened. At description_start + 28 only the title and author lengths are
    // present, so the tag is found with empty texts. A header size of 29 is smaller than its own
    // 30 bytes of fields. An object size below 24 ends the walk before the description that
    // follows it. An oversized count or size is cut to the bytes actually held.
    expect_details({
        {"cut in the audio", cut_at(file.size() - 100), all},
        {"cut in the lyric's value", cut_at(header_end - 6), details("Title", "Singer")},
        {"cut in the author's text", cut_at(extended_start - 4), details("Title", "")},
        {"cut in the description's lengths", cut_at(description_start + 28), details("", "")},
        {"cut in an object's header", cut_at(children_start + 10), {}},
        {"cut in the header object's fields", cut_at(20), {}},
        {"a header claiming all of 64 bits", replaced(16, size_field(~uint64_t{0})), all},
        {"a header ending after the properties", replaced(16, size_field(description_start)), untagged(10)},
        {"a header smaller than its own fields", replaced(16, size_field(29)), {}},
        {"an object count of all ones", replaced(24, little_endian(0xFFFFFFFF, 4)), all},
        {"the children zeroed", replaced(children_start, std::string(header_end - children_start, '\0')), {}},
        {"an object smaller than its header ends the walk",
         with_children({testing::kDataGuid + size_field(23), description}), untagged(10)},
        {"an object of size 0 ends the walk", with_children({testing::kDataGuid + size_field(0), description}),
         untagged(10)},
        {"a description claiming more than the header: its texts still read",
         replaced(description_start + 16, size_field(0xFFFFFFFF)), details("Title", "Singer")},
        {"a title past the description's end",
         with_children({asf_object(testing::kContentDescriptionGuid,
                                   little_endian(200, 2) + std::string(8, '\0') + utf16le(u"Title"))}),
         details("", "")},
        {"more descriptors counted than held", replaced(extended_start + 24, little_endian(0xFFFF, 2)), all},
        {"a descriptor name past the object's end",
         with_children({asf_object(testing::kExtendedContentGuid,
                                   little_endian(1, 2) + little_endian(0xFFFF, 2) + "W\0M\0")}),
         details("", "")},
        {"thousands of empty objects before the description: the walk gives up",
         with_children({[&] {
             // Each empty object is only its 24-byte header, so the 2,000 of them add 48,000 bytes
             // before the description.
             std::string empty_objects;
             for (int n = 0; n < 2000; ++n) {
                 empty_objects += asf_object(kStreamPropertiesGuid, "");
             }
             return empty_objects + description;
         }()}),
         untagged(10)},
    });
}

// Reads must stay within the Header Object and never touch the picture. The picture is 60,000
// bytes, so a read that skipped it by reading through would show here.
TEST(WmaDetails, ReadsNothingPastTheHeaderNorThePictures)
{
    const std::string picture(60000, '\xff');
    const std::string file = song({kTenSeconds, described(u"T", u"S"),
                                   extended_content({{u"WM/Picture", 1, picture}, {u"WM/Lyrics", 0, utf16le(u"W")}})});
    // The Data object is the last 8,000 bytes, so the header ends at this offset.
    const auto header_end = static_cast<int64_t>(file.size() - 8000);
    const auto picture_start = static_cast<int64_t>(file.find(picture));
    // The reader alone: the format is told by the first 512 bytes.
    const ReadRecorder recorder(file);
    // Reaching the lyric proves the reader walked past the picture descriptor, not that it stopped
    // early.
    EXPECT_EQ(read_wma(recorder).lyric, "W");
    for (const ReadRecorder::Read& read : recorder.reads()) {
        // Shows the offset of any read that breaks a bound below.
        SCOPED_TRACE(read.offset);
        EXPECT_LE(read.offset + read.length, header_end);
        EXPECT_FALSE(overlaps(read, picture_start, static_cast<int64_t>(picture.size())));
    }
}

}  // namespace
}  // namespace kevra
