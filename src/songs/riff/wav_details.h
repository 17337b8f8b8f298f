#pragma once
// WAV files.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

bool is_wav(std::string_view start);
SongDetails read_wav(const ByteSource& bytes);

}  // namespace kevra
