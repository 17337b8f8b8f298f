#pragma once
// Ogg pages, the frame Ogg Vorbis and Ogg Opus come in, and the packets they carry: a
// page is "OggS", a version, flags, a granule position, the stream's serial number,
// a sequence number, a CRC and a table of lacing values that cut its body into
// packets (a value of 255 continues a packet on the next value, or the next page).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "songs/byte_source.h"

namespace kevra {

// A codec's header packets come in a file's first pages. A comment header may carry a
// picture (base64, a third larger than the image), so this many bytes are read for
// them: room for a cover of several megabytes, and still a small read beside the audio.
inline constexpr int64_t kOggMostHeaderRead = 8 << 20;
// The length comes from the last page of the stream, which the file's last bytes hold:
// a page is at most 27 + 255 + 255 * 255 bytes, less than this.
inline constexpr int64_t kOggLastRead = 64 << 10;

struct OggPageHeader {
    int64_t granule = 0;  // -1 when no packet ends on the page
    uint32_t serial = 0;
    // The lacing values, a view into the bytes the header was read from.
    std::string_view lacing;
    // The bytes the page takes: header, lacing values and body.
    int64_t page_size = 0;
};

// The header of the page at the start of bytes, when one of version 0 begins there and
// bytes hold the header and its lacing values (not necessarily the body).
std::optional<OggPageHeader> ogg_page_header(std::string_view bytes);

// True when file_start begins with a page whose first packet begins with signature.
bool ogg_first_packet_starts_with(std::string_view file_start, std::string_view signature);

// The first two packets of the stream whose first page starts at start: a codec's
// identification and comment headers. Reads no more than kOggMostHeaderRead bytes from
// start; a packet cut short there, or by the file's end, is given as far as it goes.
struct OggHeaderPackets {
    uint32_t serial = 0;
    std::string identification;
    std::string comment;
};
std::optional<OggHeaderPackets> read_ogg_header_packets(const ByteSource& bytes, int64_t start);

// The granule position of the last page of stream serial that ends a packet (its
// granule is not -1), looking only at the file's last kOggLastRead bytes and none
// before start; nothing when they hold no such page.
std::optional<int64_t> last_ogg_granule(const ByteSource& bytes, int64_t start, uint32_t serial);

}  // namespace kevra
