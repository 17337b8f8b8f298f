#pragma once
// Ogg Opus files: "OpusHead" begins the identification header (which holds the
// pre-skip, the samples the decoder drops at the start) and "OpusTags" the comment
// header; the granule position counts samples at 48 kHz, whatever the input's rate.

#include <cstdint>
#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// The fewest bytes a second of Ogg Opus takes: a packet takes at least one byte and
// its lacing value and holds at most 120 ms, some 16.7 bytes a second.
inline constexpr int32_t kOggOpusLowestByteRate = 16;

bool is_ogg_opus(std::string_view start);
SongDetails read_ogg_opus(const ByteSource& bytes);

}  // namespace kevra
