#pragma once
// Ogg Vorbis and Ogg Opus files made byte by byte for the tests of the Ogg readers:
// pages (their CRC left 0, which the reader does not check), packets laced across
// them, and the codecs' identification and comment headers.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/vorbis_comment_bytes.h"

namespace kevra::testing {

// Page flags.
inline constexpr unsigned char kOggContinued = 0x01;
inline constexpr unsigned char kOggFirstPage = 0x02;
inline constexpr unsigned char kOggLastPage = 0x04;
// The granule position of a page on which no packet ends.
inline constexpr int64_t kOggNoGranule = -1;
inline constexpr uint32_t kOggSerial = 0x4b657672;

inline std::string ogg_page(unsigned char flags, int64_t granule, uint32_t serial, uint32_t sequence,
                            std::string_view lacing, std::string_view body)
{
    std::string out("OggS\0", 5);
    out += static_cast<char>(flags);
    out += little_endian(static_cast<uint64_t>(granule), 8) + little_endian(serial) + little_endian(sequence) +
           little_endian(0);
    out += static_cast<char>(lacing.size());
    return out + std::string(lacing) + std::string(body);
}

// The pages that carry the packets in order, at most most_lacing lacing values a page,
// so that a packet spans pages where it must (each page after the first then continues
// it). A page's granule is granule when a packet ends on it, else -1; the first page
// gets kOggFirstPage when first, the last kOggLastPage when last. sequence counts on.
inline std::string ogg_packet_pages(uint32_t serial, uint32_t& sequence, const std::vector<std::string>& packets,
                                    int64_t granule, bool first = false, bool last = false,
                                    std::size_t most_lacing = 255)
{
    struct Segment {
        std::string_view bytes;
        bool starts_packet;
    };
    std::vector<Segment> segments;
    for (const std::string& packet : packets) {
        // 255 continues a packet, so one whose size is a multiple of 255 ends with a 0.
        for (std::size_t at = 0; at <= packet.size(); at += 255) {
            segments.push_back({std::string_view(packet).substr(at, 255), at == 0});
            if (packet.size() - at < 255) {
                break;
            }
        }
    }
    std::string out;
    for (std::size_t page_start = 0; page_start < segments.size(); page_start += most_lacing) {
        const std::size_t page_end = std::min(segments.size(), page_start + most_lacing);
        std::string lacing;
        std::string body;
        bool packet_ends = false;
        for (std::size_t n = page_start; n < page_end; ++n) {
            lacing += static_cast<char>(segments[n].bytes.size());
            body += segments[n].bytes;
            packet_ends = packet_ends || segments[n].bytes.size() < 255;
        }
        const unsigned char flags = (segments[page_start].starts_packet ? 0 : kOggContinued) |
                                    (first && page_start == 0 ? kOggFirstPage : 0) |
                                    (last && page_end == segments.size() ? kOggLastPage : 0);
        out += ogg_page(flags, packet_ends ? granule : kOggNoGranule, serial, sequence++, lacing, body);
    }
    return out;
}

// Vorbis's identification header: version 0, two channels, the rate, no bitrates, the
// block sizes, the framing bit.
inline std::string vorbis_identification(uint32_t rate)
{
    return std::string("\x01vorbis\0\0\0\0\x02", 12) + little_endian(rate) + std::string(12, '\0') + "\xb8\x01";
}

inline std::string vorbis_comment_header(std::string_view comment)
{
    return "\x03vorbis" + std::string(comment) + "\x01";
}

// Opus's identification header: version 1, two channels, the pre-skip, an input rate of
// 44.1 kHz, no gain, channel mapping 0.
inline std::string opus_head(uint16_t pre_skip)
{
    return std::string("OpusHead\x01\x02", 10) + static_cast<char>(pre_skip & 0xFF) + static_cast<char>(pre_skip >> 8) +
           little_endian(44100) + std::string(3, '\0');
}

inline std::string opus_tags(std::string_view comment)
{
    return "OpusTags" + std::string(comment);
}

// A few packets standing in for the audio.
inline std::vector<std::string> ogg_audio_packets()
{
    return {std::string(300, '\x21'), std::string(200, '\x22'), std::string(100, '\x23')};
}

// A file of one stream: the identification header alone on the first page, the
// comment header on the pages after it (most_lacing lacing values a page), then two
// pages of audio, the last one at last_granule.
inline std::string ogg_song(const std::string& identification, const std::string& comment_header, int64_t last_granule,
                            std::size_t most_lacing = 255)
{
    uint32_t sequence = 0;
    return ogg_packet_pages(kOggSerial, sequence, {identification}, 0, true) +
           ogg_packet_pages(kOggSerial, sequence, {comment_header}, 0, false, false, most_lacing) +
           ogg_packet_pages(kOggSerial, sequence, ogg_audio_packets(), last_granule / 2) +
           ogg_packet_pages(kOggSerial, sequence, ogg_audio_packets(), last_granule, false, true);
}

}  // namespace kevra::testing
