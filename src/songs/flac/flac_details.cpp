#include "songs/flac/flac_details.h"

#include <algorithm>
#include <optional>
#include <string>

#include "songs/byte_order.h"
#include "songs/id3/id3v2_tag.h"
#include "songs/song_length.h"
#include "songs/vorbis/vorbis_comment.h"

namespace kevra {

namespace {

constexpr std::string_view kMarker = "fLaC";
constexpr int64_t kBlockHeaderSize = 4;
constexpr int kStreamInfo = 0;
constexpr int kVorbisComment = 4;
// No block has this type, so that a frame's sync code cannot be read as a block header.
constexpr int kInvalidBlock = 127;
// Files carry a handful of blocks (the stream information, a seek table, the comment,
// pictures, padding); the limit keeps a file of zero-sized blocks from costing a read
// per four bytes.
constexpr int32_t kMostBlocks = 1024;
// STREAMINFO: block sizes (4 bytes), frame sizes (6), then 20 bits of sample rate,
// 3 of channels, 5 of bits per sample and 36 of total samples.
constexpr std::size_t kStreamInfoRateOffset = 10;
constexpr std::size_t kStreamInfoLengthEnd = 18;

// The length STREAMINFO gives, bounded by the file's size; nothing when the rate or the
// total is 0 (unknown).
std::optional<int32_t> stream_length(std::string_view stream_info, int64_t file_size)
{
    if (stream_info.size() < kStreamInfoLengthEnd) {
        return std::nullopt;
    }
    const uint64_t bits =
        big_endian_at(stream_info, kStreamInfoRateOffset, kStreamInfoLengthEnd - kStreamInfoRateOffset);
    const uint64_t rate = bits >> 44;
    const uint64_t total = bits & ((uint64_t{1} << 36) - 1);
    if (rate == 0 || total == 0) {
        return std::nullopt;
    }
    return song_length_seconds(total, rate, file_size / kFlacLowestByteRate);
}

// What the metadata blocks after the marker tell.
struct FlacMetadata {
    std::optional<SongDetails> comment;
    std::optional<int32_t> length_seconds;
};

// Walks the blocks from at (just past the marker) until the last one, a block that runs
// past the end of the file, or an invalid one, reading only STREAMINFO and the first
// VORBIS_COMMENT.
FlacMetadata read_metadata(const ByteSource& bytes, int64_t at)
{
    FlacMetadata metadata;
    bool last = false;
    for (int32_t n = 0; n < kMostBlocks && !last; ++n) {
        const std::string header = bytes.read(at, kBlockHeaderSize);
        if (static_cast<int64_t>(header.size()) < kBlockHeaderSize) {
            break;
        }
        last = (header[0] & 0x80) != 0;
        const int type = header[0] & 0x7F;
        const auto block_size = static_cast<int64_t>(big_endian_at(header, 1, 3));
        at += kBlockHeaderSize;
        if (type == kInvalidBlock || block_size > bytes.size() - at) {
            break;
        }
        // STREAMINFO comes first; one elsewhere is not the stream's.
        if (type == kStreamInfo && n == 0) {
            metadata.length_seconds =
                stream_length(bytes.read(at, std::min<int64_t>(block_size, kStreamInfoLengthEnd)), bytes.size());
        } else if (type == kVorbisComment && !metadata.comment) {
            metadata.comment = read_vorbis_comment(bytes.read(at, block_size));
        }
        at += block_size;
    }
    return metadata;
}

}  // namespace

bool is_flac(std::string_view start)
{
    return start.starts_with(kMarker);
}

SongDetails read_flac(const ByteSource& bytes)
{
    // A tag in front ends past its header, so start is 0 only without one.
    const int64_t start = id3v2_tag_end(bytes);

    FlacMetadata metadata;
    if (bytes.read(start, kMarker.size()) == kMarker) {
        metadata = read_metadata(bytes, start + static_cast<int64_t>(kMarker.size()));
    }

    SongDetails details;
    if (metadata.comment) {
        details = *metadata.comment;
    } else if (start > 0) {
        const TagTexts names =
            id3v2_texts(bytes.read(0, std::min<int64_t>(start, kId3v2HeaderSize + kId3v2MostBodyRead)));
        details.title = names.title;
        details.singer = names.singer;
        details.tag_found = true;
    }
    details.length_seconds = metadata.length_seconds;
    return details;
}

}  // namespace kevra
