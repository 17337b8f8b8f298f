#include "songs/ogg/vorbis_details.h"

#include "songs/little_endian.h"
#include "songs/ogg/ogg_details.h"

namespace kevra {

namespace {

// The identification header: signature (7 bytes), version (4), channels (1), then the
// sample rate (4).
constexpr std::size_t kRateOffset = 12;

std::optional<double> vorbis_seconds(std::string_view identification, int64_t granule)
{
    if (identification.size() < kRateOffset + 4) {
        return std::nullopt;
    }
    const auto rate = static_cast<double>(little_endian_at(identification, kRateOffset, 4));
    if (rate == 0) {
        return std::nullopt;
    }
    return static_cast<double>(granule) / rate;
}

constexpr OggCodec kVorbis{"\x01vorbis", "\x03vorbis", kOggVorbisLowestByteRate, vorbis_seconds};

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
