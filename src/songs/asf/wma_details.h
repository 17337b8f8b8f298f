#pragma once
// WMA files, held in ASF: the names of the Content Description object, the lyric of the
// Extended Content Description object and the length of the File Properties object,
// all children of the Header Object at the file's start.

#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// True when start begins with the ASF Header Object's GUID.
bool is_wma(std::string_view start);

// The title and author of the first Content Description object, the first "WM/Lyrics"
// string of the first Extended Content Description object, and the play duration less
// the preroll of the first File Properties object. Reads nothing past the Header
// Object, so never the audio of the Data object after it.
SongDetails read_wma(const ByteSource& bytes);

}  // namespace kevra
