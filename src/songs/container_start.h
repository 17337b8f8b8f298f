#pragma once
// Where a song's container begins in its file.

#include <cstdint>

#include "songs/byte_source.h"

namespace kevra {

// The offset after an ID3v2 tag at the start of bytes (some tools put one in front of
// any format), at most the size of bytes; 0 when there is none.
int64_t container_start(const ByteSource& bytes);

}  // namespace kevra
