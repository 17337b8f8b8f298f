#include "songs/flac/flac_details.h"

#include <algorithm>
#include <optional>
#include <string>

#include "songs/id3/id3v2_tag.h"
#include "songs/playing_seconds.h"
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

// The playing time STREAMINFO gives; nothing when the rate or the total is 0 (unknown).
std::optional<double> stream_seconds(std::string_view stream_info)
{
    if (stream_info.size() < kStreamInfoLengthEnd) {
        return std::nullopt;
    }
    uint64_t bits = 0;
    for (std::size_t i = kStreamInfoRateOffset; i < kStreamInfoLengthEnd; ++i) {
        bits = bits << 8 | static_cast<unsigned char>(stream_info[i]);
    }
    const uint64_t rate = bits >> 44;
    const uint64_t total = bits & ((uint64_t{1} << 36) - 1);
    if (rate == 0 || total == 0) {
        return std::nullopt;
    }
    return static_cast<double>(total) / static_cast<double>(rate);
}

// What the metadata blocks after the marker tell.
struct FlacMetadata {
    std::optional<SongDetails> comment;
    std::optional<double> seconds;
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
        const int64_t block_size = static_cast<unsigned char>(header[1]) << 16 |
                                   static_cast<unsigned char>(header[2]) << 8 | static_cast<unsigned char>(header[3]);
        at += kBlockHeaderSize;
        if (type == kInvalidBlock || block_size > bytes.size() - at) {
            break;
        }
        // STREAMINFO comes first; one elsewhere is not the stream's.
        if (type == kStreamInfo && n == 0) {
            metadata.seconds = stream_seconds(bytes.read(at, std::min<int64_t>(block_size, kStreamInfoLengthEnd)));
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
    const int64_t size = bytes.size();
    const std::optional<Id3v2Header> id3v2 = id3v2_header(bytes.read(0, kId3v2HeaderSize));
    const int64_t start = id3v2 ? std::min(id3v2->tag_size, size) : 0;

    FlacMetadata metadata;
    if (bytes.read(start, kMarker.size()) == kMarker) {
        metadata = read_metadata(bytes, start + static_cast<int64_t>(kMarker.size()));
    }

    SongDetails details;
    if (metadata.comment) {
        details = *metadata.comment;
    } else if (id3v2) {
        const TagTexts names =
            id3v2_texts(bytes.read(0, std::min<int64_t>(start, kId3v2HeaderSize + kId3v2MostBodyRead)));
        details.title = names.title;
        details.singer = names.singer;
        details.tag_found = true;
    }
    if (metadata.seconds) {
        details.length_seconds = playing_seconds(*metadata.seconds, size, kFlacLowestByteRate);
    }
    return details;
}

}  // namespace kevra
