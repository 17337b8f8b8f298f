#include "songs/ogg/vorbis_details.h"

#include "songs/byte_order.h"
#include "songs/ogg/ogg_details.h"
#include "songs/song_length.h"

namespace kevra {

namespace {

// The identification header: signature (7 bytes), version (4), channels (1), then the
// sample rate (4).
constexpr std::size_t kRateOffset = 12;

// The granule position counts samples at the header's rate.
std::optional<int32_t> vorbis_length(std::string_view identification, int64_t granule, int64_t file_size)
{
    if (identification.size() < kRateOffset + 4) {
        return std::nullopt;
    }
    return song_length_seconds(static_cast<uint64_t>(granule), little_endian_at(identification, kRateOffset, 4),
                               file_size / kOggVorbisLowestByteRate);
}

constexpr OggCodec kVorbis{"\x01vorbis", "\x03vorbis", vorbis_length};

}  // namespace

bool is_ogg_vorbis(std::string_view start)
{
    return is_ogg_codec(start, kVorbis);
}

SongDetails read_ogg_vorbis(const ByteSource& bytes)
{
    return read_ogg_codec(bytes, kVorbis);
}

}  // namespace kevra
