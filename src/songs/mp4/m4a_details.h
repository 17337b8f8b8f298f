#pragma once
// MP4 audio files.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

bool is_m4a(std::string_view start);
SongDetails read_m4a(const ByteSource& bytes);

}  // namespace kevra
