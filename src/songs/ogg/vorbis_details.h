#pragma once
// Ogg Vorbis files: "\x01vorbis" begins the identification header (which holds the
// sample rate) and "\x03vorbis" the comment header; the granule position counts
// samples at that rate.

#include <cstdint>
#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// The fewest bytes a second of Ogg Vorbis takes: an audio packet takes at least one
// byte and its lacing value and adds at most half the largest block, 4,096 samples, so
// silence at 8 kHz, the lowest rate of song audio, takes some 3.9 bytes a second.
inline constexpr int32_t kOggVorbisLowestByteRate = 3;

bool is_ogg_vorbis(std::string_view start);
SongDetails read_ogg_vorbis(const ByteSource& bytes);

}  // namespace kevra
