#pragma once
// Monkey's Audio files: a "MAC " header (with a descriptor before it from version 3.98
// on), the compressed frames, and an APE tag (else an ID3v1 tag) at the end.

#include <cstdint>
#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

// True when start begins with "MAC ".
bool is_ape(std::string_view start);

// The title, singer and lyric of the APE tag at the end (before any ID3v1 tag), else the
// names of the ID3v1 tag; the length from the header's frame counts and sample rate,
// in the header layout of the file's version (3.98 and later, or the older one).
// Reads the header, the last 160 bytes and at most kApeMostItemsRead bytes of the
// tag's items; never the frames. An ID3v2 tag before the header is passed over.
SongDetails read_ape(const ByteSource& bytes);

// No more of a tag's items than this is read: the names and the lyric come before
// pictures, as writers sort items by size.
inline constexpr int64_t kApeMostItemsRead = 1 << 20;

// Monkey's Audio packs digital silence into some 12 bytes a frame (its seek table
// entry, its check sum and a flag word), and a frame holds up to 73728 * 16 blocks,
// 147 s at 8 kHz: about 12 seconds a byte at the most. Counts that claim more than 16
// seconds for each byte of the file come from a damaged header and give no length.
inline constexpr int64_t kApeMostSecondsPerByte = 16;

}  // namespace kevra
