#pragma once
// MP3 files: the ID3v2 tag at the start, MPEG audio, an APE tag and the ID3v1 tag at
// the end.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// True when start begins with an MPEG audio frame header.
bool is_mp3(std::string_view start);

// The names of the ID3v2 tag when it gives them, else of the ID3v1 tag; the length
// from the first audio frame (a Xing, Info or VBRI frame, or the first frame's
// bitrate). Reads the ID3v2 tag (at most kId3v2MostBodyRead bytes of it), the 64 KiB
// after it where the first frame is looked for, and the last 160 bytes.
SongDetails read_mp3(const ByteSource& bytes);

}  // namespace kevra
