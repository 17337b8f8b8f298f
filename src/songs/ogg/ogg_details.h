#pragma once
// The reading Ogg Vorbis and Ogg Opus files share: the codec's identification header,
// then its comment header, a Vorbis comment behind a signature, in the first pages;
// the length from the granule position of the stream's last page.

#include <cstdint>
#include <optional>
#include <string_view>

#include "songs/byte_source.h"
#include "songs/song_details.h"

namespace kevra {

struct OggCodec {
    // What begins the first packet, the identification header.
    std::string_view identification_signature;
    // What begins the second packet, before the Vorbis comment.
    std::string_view comment_signature;
    // The playing time up to granule, by the identification header, bounded by what
    // file_size bytes hold at the codec's lowest rate; nothing when the header cannot
    // tell it.
    std::optional<int32_t> (*length_seconds)(std::string_view identification, int64_t granule, int64_t file_size);
};

// True when start begins with an Ogg page whose first packet is the codec's
// identification header.
bool is_ogg_codec(std::string_view start, const OggCodec& codec);

// The details of an Ogg file of the codec (past an ID3v2 tag in front, which some tools
// write): tag_found when the second packet is the codec's comment header, the names and
// lyric from its Vorbis comment, the length from the last page of the first stream.
// Reads only the first pages and the last kOggLastRead bytes.
SongDetails read_ogg_codec(const ByteSource& bytes, const OggCodec& codec);

}  // namespace kevra
