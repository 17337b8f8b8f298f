#pragma once
// FLAC files: the metadata blocks after the "fLaC" marker give the length (STREAMINFO)
// and the tag (VORBIS_COMMENT); some tools put an ID3v2 tag in front of the marker.

#include <cstdint>
#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// The fewest bytes a second of FLAC takes: a frame holds at most 65,535 samples and
// takes at least some 10 bytes (its header, a constant subframe, its CRC), so silence
// at 8 kHz, the lowest rate of song audio, takes little more than one byte a second.
// Music takes far more, but a song may hold long silence, which FLAC shrinks that far.
inline constexpr int32_t kFlacLowestByteRate = 1;

// True when start begins with the "fLaC" marker.
bool is_flac(std::string_view start);
// The details of a FLAC file, reading only its metadata blocks (and an ID3v2 tag in
// front): the names and lyric from the Vorbis comment, else the names of the ID3v2 tag
// in front; the length from STREAMINFO's total samples and sample rate.
SongDetails read_flac(const ByteSource& bytes);

}  // namespace kevra
