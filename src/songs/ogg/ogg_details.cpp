#include "songs/ogg/ogg_details.h"

#include "songs/id3/id3v2_tag.h"
#include "songs/ogg/ogg_pages.h"
#include "songs/vorbis/vorbis_comment.h"

namespace kevra {

bool is_ogg_codec(std::string_view start, const OggCodec& codec)
{
    return ogg_first_packet_starts_with(start, codec.identification_signature);
}

SongDetails read_ogg_codec(const ByteSource& bytes, const OggCodec& codec)
{
    const int64_t start = id3v2_tag_end(bytes);
    const std::optional<OggHeaderPackets> headers = read_ogg_header_packets(bytes, start);
    if (!headers || !headers->identification.starts_with(codec.identification_signature)) {
        return {};
    }
    SongDetails details;
    if (std::string_view comment = headers->comment; comment.starts_with(codec.comment_signature)) {
        comment.remove_prefix(codec.comment_signature.size());
        details = read_vorbis_comment(comment);
    }
    // The header pages carry a granule position of 0: a stream with no later page holds
    // no audio to time (a file cut short, most likely), and its length is unknown.
    const std::optional<int64_t> granule = last_ogg_granule(bytes, start, headers->serial);
    if (granule && *granule > 0) {
        details.length_seconds = codec.length_seconds(headers->identification, *granule, bytes.size());
    }
    return details;
}

}  // namespace kevra
