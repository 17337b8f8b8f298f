#include "songs/ape/ape_details.h"

#include <algorithm>
#include <optional>
#include <string>

#include "songs/ape/ape_tag.h"
#include "songs/byte_order.h"
#include "songs/id3/id3v1_texts.h"
#include "songs/id3/id3v2_tag.h"
#include "songs/song_length.h"

namespace kevra {

namespace {

// From version 3.98 on a descriptor (which gives its own size) comes before the header.
constexpr uint32_t kDescriptorVersion = 3980;
// "MAC ", the version, and the header of the versions before 3.98.
constexpr int64_t kOldHeaderEnd = 32;
constexpr int64_t kHeaderSize = 24;
constexpr int64_t kLastRead = kId3v1Size + kApeFooterSize;
// The compression level "extra high", whose frames were longer in versions 3.80 to 3.89.
constexpr uint32_t kExtraHigh = 4000;

struct FrameCounts {
    uint64_t blocks_per_frame = 0;
    uint64_t final_frame_blocks = 0;
    uint64_t total_frames = 0;
    uint64_t sample_rate = 0;
};

uint64_t old_blocks_per_frame(uint32_t version, uint32_t compression_level)
{
    if (version >= 3950) {
        return 73728 * 4;
    }
    if (version >= 3900 || (version >= 3800 && compression_level == kExtraHigh)) {
        return 73728;
    }
    return 9216;
}

std::optional<FrameCounts> frame_counts(const ByteSource& bytes, int64_t start)
{
    const std::string head = bytes.read(start, kOldHeaderEnd);
    if (head.size() < static_cast<std::size_t>(kOldHeaderEnd) || !is_ape(head)) {
        return std::nullopt;
    }
    const uint32_t version = little_endian_at(head, 4, 2);
    if (version < kDescriptorVersion) {
        return FrameCounts{old_blocks_per_frame(version, little_endian_at(head, 6, 2)), little_endian_at(head, 28),
                           little_endian_at(head, 24), little_endian_at(head, 12)};
    }
    const std::string header = bytes.read(start + little_endian_at(head, 8), kHeaderSize);
    if (header.size() < static_cast<std::size_t>(kHeaderSize)) {
        return std::nullopt;
    }
    return FrameCounts{little_endian_at(header, 4), little_endian_at(header, 8), little_endian_at(header, 12),
                       little_endian_at(header, 20)};
}

std::optional<int32_t> length_seconds(const ByteSource& bytes, int64_t start)
{
    const std::optional<FrameCounts> counts = frame_counts(bytes, start);
    if (!counts) {
        return std::nullopt;
    }
    // At most (2^32 - 1)^2 + 2^32 - 1 blocks, which a 64-bit number holds.
    const uint64_t blocks = counts->total_frames == 0
                                ? 0
                                : (counts->total_frames - 1) * counts->blocks_per_frame + counts->final_frame_blocks;
    return song_length_seconds(blocks, counts->sample_rate, bytes.size() * kApeMostSecondsPerByte);
}

// The tag's texts: of the APE tag when there is one, else of the ID3v1 tag; nothing
// when there is neither. Tags reach back no further than start, where the header begins.
std::optional<TagTexts> tag_texts(const ByteSource& bytes, int64_t start)
{
    const int64_t size = bytes.size();
    const int64_t last_start = std::max(start, size - kLastRead);
    const std::string last_bytes = bytes.read(last_start, size - last_start);
    // A tag's items could end in "TAG" 128 bytes before its end; a footer that ends the
    // file therefore counts before an ID3v1 tag.
    std::optional<ApeFooter> footer = ape_footer(last_bytes);
    int64_t footer_end = size;
    if (!footer) {
        const std::optional<TagTexts> id3v1 = id3v1_texts(last_bytes);
        if (!id3v1) {
            return std::nullopt;
        }
        footer = ape_footer(std::string_view(last_bytes).substr(0, last_bytes.size() - kId3v1Size));
        if (!footer) {
            return id3v1;
        }
        footer_end = size - kId3v1Size;
    }
    const int64_t items_end = footer_end - kApeFooterSize;
    const int64_t items_start = items_end - footer->items_size;
    if (items_start < start) {
        return TagTexts{};
    }
    return ape_item_texts(bytes.read(items_start, std::min(footer->items_size, kApeMostItemsRead)), footer->item_count);
}

}  // namespace

bool is_ape(std::string_view start)
{
    return start.starts_with("MAC ");
}

SongDetails read_ape(const ByteSource& bytes)
{
    const int64_t start = id3v2_tag_end(bytes);
    SongDetails details;
    details.length_seconds = length_seconds(bytes, start);
    if (const std::optional<TagTexts> texts = tag_texts(bytes, start)) {
        details.tag_found = true;
        details.title = texts->title;
        details.singer = texts->singer;
        details.lyric = texts->lyric;
    }
    return details;
}

}  // namespace kevra
