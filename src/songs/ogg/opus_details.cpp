#include "songs/ogg/opus_details.h"

#include "songs/little_endian.h"
#include "songs/ogg/ogg_details.h"

namespace kevra {

namespace {

// The identification header: signature (8 bytes), version (1), channels (1), then the
// pre-skip (2).
constexpr std::size_t kPreSkipOffset = 10;
constexpr double kGranuleRate = 48000;

std::optional<double> opus_seconds(std::string_view identification, int64_t granule)
{
    if (identification.size() < kPreSkipOffset + 2) {
        return std::nullopt;
    }
    const auto pre_skip = static_cast<double>(little_endian_at(identification, kPreSkipOffset, 2));
    return (static_cast<double>(granule) - pre_skip) / kGranuleRate;
}

constexpr OggCodec kOpus{"OpusHead", "OpusTags", kOggOpusLowestByteRate, opus_seconds};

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
