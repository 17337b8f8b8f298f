#pragma once
// WMA (ASF) files.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

bool is_wma(std::string_view start);
SongDetails read_wma(const ByteSource& bytes);

}  // namespace kevra
