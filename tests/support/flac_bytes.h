#pragma once
// FLAC files made byte by byte for the tests of the FLAC reader: the "fLaC" marker,
// metadata blocks (a big-endian header: last-block flag, type, 24-bit size), then a few
// bytes standing in for the audio frames.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kevra::testing {

inline constexpr int kFlacStreamInfo = 0;
inline constexpr int kFlacPadding = 1;
inline constexpr int kFlacVorbisComment = 4;
inline constexpr int kFlacPicture = 6;

// A block of the type with this body; size overrides the size field when given.
inline std::string flac_block(int type, std::string_view body, bool last, int64_t size = -1)
{
    const auto stated = static_cast<uint32_t>(size >= 0 ? size : static_cast<int64_t>(body.size()));
    return std::string{static_cast<char>((last ? 0x80 : 0) | type), static_cast<char>(stated >> 16 & 0xFF),
                       static_cast<char>(stated >> 8 & 0xFF), static_cast<char>(stated & 0xFF)} +
           std::string(body);
}

// STREAMINFO's body: block and frame sizes, then the sample rate (20 bits), channels
// less one (3: stereo), bits per sample less one (5: 16 bits) and total samples (36),
// then the MD5 signature.
inline std::string stream_info(uint32_t rate, uint64_t total_samples)
{
    std::string out("\x10\x00\x10\x00\x00\x00\x0e\x00\x20\x00", 10);
    const uint64_t bits = uint64_t{rate} << 44 | uint64_t{1} << 41 | uint64_t{15} << 36 | total_samples;
    for (int shift = 56; shift >= 0; shift -= 8) {
        out += static_cast<char>(bits >> shift & 0xFF);
    }
    return out + std::string(16, '\x5a');
}

// A stand-in for the audio frames: a frame's sync code, then bytes no reader may need.
inline std::string flac_frames()
{
    return std::string("\xFF\xF8\x69\x08\x00", 5) + std::string(400, '\x33');
}

struct FlacBlock {
    int type;
    std::string body;
};

// A file of these blocks, the last one flagged as such, then the frames.
inline std::string flac_song(const std::vector<FlacBlock>& blocks)
{
    std::string out = "fLaC";
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        out += flac_block(blocks[n].type, blocks[n].body, n + 1 == blocks.size());
    }
    return out + flac_frames();
}

}  // namespace kevra::testing
