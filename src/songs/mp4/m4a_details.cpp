#include "songs/mp4/m4a_details.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/os_text.h"
#include "core/text_spacing.h"
#include "songs/byte_order.h"
#include "songs/id3/id3v2_tag.h"
#include "songs/mp4/mp4_boxes.h"
#include "songs/song_length.h"

namespace kevra {

namespace {

// An "ftyp" box holds at least its major brand and minor version after the header, and
// its brands take four bytes each.
constexpr uint32_t kSmallestFileType = 16;

// The lowest rate of the audio an MP4 file holds: speech codecs (AMR at 4.75 kbit/s,
// xHE-AAC and Opus from 6 kbit/s) go below the 8 kbit/s of the plainest AAC, so the
// floor is 4 kbit/s, 500 bytes a second.
constexpr int64_t kLowestByteRate = 500;

// Items are named by the Latin-1 byte 0xA9 (the copyright sign) and three letters.
constexpr std::string_view kTitleItem("\xA9nam");
constexpr std::string_view kSingerItem("\xA9" "ART");
constexpr std::string_view kLyricItem("\xA9lyr");

// A longer item value (a lyric of a megabyte is far beyond any song's) is left out
// rather than read.
constexpr int64_t kMostValueSize = 1 << 20;

// "meta" is a full box: a version and flags come before its children.
constexpr int64_t kFullBoxHeaderSize = 4;

// A "data" box's value follows its type indicator and locale.
constexpr int64_t kDataPrefixSize = 8;
constexpr uint32_t kUtf8Data = 1;

// The version 0 movie header holds 32-bit creation and modification times, the
// timescale and a 32-bit duration; version 1 holds 64-bit times and duration.
struct MovieHeaderLayout {
    std::size_t timescale_offset;
    std::size_t duration_offset;
    bool long_duration;
};
constexpr MovieHeaderLayout kMovieHeaderV0{12, 16, false};
constexpr MovieHeaderLayout kMovieHeaderV1{20, 24, true};
constexpr int64_t kMovieHeaderRead = 32;

// The bytes of a box's content, when they are no more than most and the box is whole:
// a value is taken whole or not at all.
std::optional<std::string> content_of(const ByteSource& bytes, const Mp4Box& box, int64_t most)
{
    const int64_t size = box.end - box.content;
    if (box.cut || size > most) {
        return std::nullopt;
    }
    std::string content = bytes.read(box.content, size);
    if (static_cast<int64_t>(content.size()) != size) {
        return std::nullopt;
    }
    return content;
}

// The movie's length from its header; nothing when the header is cut short, its
// version is unknown, or the duration is 0 or all ones (both mean unknown: fragmented
// files count their time in the fragments).
std::optional<int32_t> movie_length(const ByteSource& bytes, const Mp4Box& mvhd)
{
    const std::string header = bytes.read(mvhd.content, std::min(mvhd.end - mvhd.content, kMovieHeaderRead));
    const int version = header.empty() ? -1 : static_cast<unsigned char>(header[0]);
    if (version != 0 && version != 1) {
        return std::nullopt;
    }
    const MovieHeaderLayout& layout = version == 0 ? kMovieHeaderV0 : kMovieHeaderV1;
    const std::size_t duration_size = layout.long_duration ? 8 : 4;
    if (header.size() < layout.duration_offset + duration_size) {
        return std::nullopt;
    }
    const uint64_t duration = big_endian_at(header, layout.duration_offset, duration_size);
    const uint64_t unknown = layout.long_duration ? ~uint64_t{0} : ~uint32_t{0};
    if (duration == 0 || duration == unknown) {
        return std::nullopt;
    }
    return song_length_seconds(duration, big_endian_at(header, layout.timescale_offset),
                               bytes.size() / kLowestByteRate);
}

// The first UTF-8 value among an item's "data" boxes, up to its first zero byte; data
// of other types (pictures, numbers) is passed over.
std::optional<std::string> first_text_value(const ByteSource& bytes, const Mp4Box& item, int32_t& headers_left)
{
    Mp4Boxes values(bytes, item.content, item.end, headers_left);
    while (const std::optional<Mp4Box> data = values.find("data")) {
        const std::optional<std::string> content = content_of(bytes, *data, kDataPrefixSize + kMostValueSize);
        if (content && content->size() >= kDataPrefixSize && big_endian_at(*content, 0) == kUtf8Data) {
            const std::string value = content->substr(kDataPrefixSize);
            return value.substr(0, value.find('\0'));
        }
    }
    return std::nullopt;
}

// The "ilst" box of the movie's user data, or nothing.
std::optional<Mp4Box> item_list(const ByteSource& bytes, const Mp4Box& udta, int32_t& headers_left)
{
    const std::optional<Mp4Box> meta = Mp4Boxes(bytes, udta.content, udta.end, headers_left).find("meta");
    if (!meta || meta->end - meta->content < kFullBoxHeaderSize) {
        return std::nullopt;
    }
    return Mp4Boxes(bytes, meta->content + kFullBoxHeaderSize, meta->end, headers_left).find("ilst");
}

// The first UTF-8 value of each item the reader takes, in the order of the item list.
struct ItemTexts {
    std::optional<std::string> title;
    std::optional<std::string> singer;
    std::optional<std::string> lyric;
};

ItemTexts item_texts(const ByteSource& bytes, const Mp4Box& ilst, int32_t& headers_left)
{
    ItemTexts texts;
    Mp4Boxes items(bytes, ilst.content, ilst.end, headers_left);
    while (const std::optional<Mp4Box> item = items.next()) {
        std::optional<std::string>* text = item->type == kTitleItem    ? &texts.title
                                           : item->type == kSingerItem ? &texts.singer
                                           : item->type == kLyricItem  ? &texts.lyric
                                                                       : nullptr;
        if (text && !*text) {
            *text = first_text_value(bytes, *item, headers_left);
        }
    }
    return texts;
}

}  // namespace

bool is_m4a(std::string_view start)
{
    if (start.size() < 8 || start.substr(4, 4) != "ftyp") {
        return false;
    }
    const uint64_t size = big_endian_at(start, 0);
    return size >= kSmallestFileType && size % 4 == 0;
}

SongDetails read_m4a(const ByteSource& bytes)
{
    SongDetails details;
    int32_t headers_left = kMp4MostBoxHeaders;
    const std::optional<Mp4Box> moov =
        Mp4Boxes(bytes, id3v2_tag_end(bytes), bytes.size(), headers_left).find("moov");
    if (!moov) {
        return details;
    }
    std::optional<Mp4Box> mvhd;
    std::optional<Mp4Box> udta;
    Mp4Boxes movie(bytes, moov->content, moov->end, headers_left);
    while (!mvhd || !udta) {
        const std::optional<Mp4Box> box = movie.next();
        if (!box) {
            break;
        }
        if (!mvhd && box->type == "mvhd") {
            mvhd = box;
        } else if (!udta && box->type == "udta") {
            udta = box;
        }
    }
    if (mvhd) {
        details.length_seconds = movie_length(bytes, *mvhd);
    }
    const std::optional<Mp4Box> ilst = udta ? item_list(bytes, *udta, headers_left) : std::nullopt;
    if (!ilst) {
        return details;
    }
    details.tag_found = true;
    const ItemTexts texts = item_texts(bytes, *ilst, headers_left);
    details.title = collapse_white_space(utf8_to_text(texts.title.value_or("")));
    details.singer = collapse_white_space(utf8_to_text(texts.singer.value_or("")));
    details.lyric = texts.lyric.value_or("");
    return details;
}

}  // namespace kevra
