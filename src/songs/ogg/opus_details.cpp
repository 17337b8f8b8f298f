#include "songs/ogg/opus_details.h"

#include "songs/byte_order.h"
#include "songs/ogg/ogg_details.h"
#include "songs/song_length.h"

namespace kevra {

namespace {

// The identification header: signature (8 bytes), version (1), channels (1), then the
// pre-skip (2).
constexpr std::size_t kPreSkipOffset = 10;
constexpr uint64_t kGranuleRate = 48000;

// The granule position counts the samples the decoder drops too; a stream that ends
// before the pre-skip is over has no length.
std::optional<int32_t> opus_length(std::string_view identification, int64_t granule, int64_t file_size)
{
    if (identification.size() < kPreSkipOffset + 2) {
        return std::nullopt;
    }
    const auto pre_skip = static_cast<int64_t>(little_endian_at(identification, kPreSkipOffset, 2));
    if (granule < pre_skip) {
        return std::nullopt;
    }
    return song_length_seconds(static_cast<uint64_t>(granule - pre_skip), kGranuleRate,
                               file_size / kOggOpusLowestByteRate);
}

constexpr OggCodec kOpus{"OpusHead", "OpusTags", opus_length};

}  // namespace

bool is_ogg_opus(std::string_view start)
{
    return is_ogg_codec(start, kOpus);
}

SongDetails read_ogg_opus(const ByteSource& bytes)
{
    return read_ogg_codec(bytes, kOpus);
}

}  // namespace kevra
