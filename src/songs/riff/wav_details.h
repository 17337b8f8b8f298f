#pragma once
// WAV files: RIFF chunks of a "WAVE" file, among them the format ("fmt "), the audio
// ("data"), and the tags: an ID3v2 tag in an "id3 " chunk, or a LIST chunk of INFO
// texts.

#include <cstdint>
#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// True when start begins with "RIFF", a size and "WAVE".
bool is_wav(std::string_view start);

// The names and lyric of the first ID3v2 tag in an "id3 " or "ID3 " chunk; without
// one, the names of the first LIST chunk of INFO texts (INAM the title, IART the
// singer, each cut at its first zero byte and read in the program's code page, as WAV
// writers store them in the system's). The length is the data chunk's size (cut to
// what the file holds) over the format's byte rate. Reads the headers of at most
// kWavMostChunks chunks, the format, no more of the ID3v2 tag than an MP3 file's (see
// kId3v2MostBodyRead) and no more of the LIST chunk than kWavMostListRead; never the
// audio. An ID3v2 tag before the RIFF header is passed over.
SongDetails read_wav(const ByteSource& bytes);

// WAV files hold a handful of chunks (format, audio, tags, cue points, padding...); the
// walk ends after this many, so that a file of empty chunks is not read eight bytes at
// a time to its end.
inline constexpr int32_t kWavMostChunks = 1024;
// The names come first in a LIST chunk; comments of any length may follow them.
inline constexpr int64_t kWavMostListRead = 1 << 16;
// The lowest byte rate a length is given for: the speech codecs WAV files carry go
// down to 2.4 kbit/s; a lower rate comes from a damaged format chunk.
inline constexpr uint32_t kWavLowestByteRate = 300;

}  // namespace kevra
