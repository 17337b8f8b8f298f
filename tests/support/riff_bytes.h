#pragma once
// WAV files made byte by byte: RIFF chunks, the format, and LIST/INFO texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/byte_order_bytes.h"

namespace kevra::testing {

// A chunk: id, little-endian size, body, and a pad byte after a body of odd size.
inline std::string riff_chunk(std::string_view id, std::string_view body)
{
    std::string out = std::string(id) + little_endian(static_cast<uint32_t>(body.size())) + std::string(body);
    if (body.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

// A chunk whose size field claims size, whatever body holds (which is not padded).
inline std::string riff_chunk_claiming(std::string_view id, uint32_t size, std::string_view body)
{
    return std::string(id) + little_endian(size) + std::string(body);
}

// "RIFF", the size of what follows, "WAVE", then the chunks.
inline std::string riff_wave(std::string_view chunks)
{
    return "RIFF" + little_endian(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + std::string(chunks);
}

// A PCM format chunk: its byte rate is sample_rate * channels * bits / 8.
inline std::string pcm_format(uint32_t sample_rate, uint16_t channels, uint16_t bits)
{
    const uint32_t block = channels * bits / 8u;
    return riff_chunk("fmt ", little_endian(1, 2) + little_endian(channels, 2) + little_endian(sample_rate) +
                                  little_endian(sample_rate * block) + little_endian(block, 2) +
                                  little_endian(bits, 2));
}

// A LIST chunk of INFO texts, each value stored as given with a zero byte after it.
inline std::string info_list(const std::vector<std::pair<std::string, std::string>>& texts)
{
    std::string body = "INFO";
    for (const auto& [id, value] : texts) {
        body += riff_chunk(id, value + '\0');
    }
    return riff_chunk("LIST", body);
}

}  // namespace kevra::testing
