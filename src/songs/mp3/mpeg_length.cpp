#include "songs/mp3/mpeg_length.h"

#include <cmath>

namespace kevra {

namespace {

constexpr uint32_t kXingHasFrames = 1;
// The VBRI frame always follows 32 bytes of side information.
constexpr std::size_t kVbriOffset = 4 + 32;
constexpr std::size_t kVbriFramesOffset = 14;

uint32_t big_endian_at(std::string_view bytes, std::size_t at)
{
    uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return n;
}

// Where the Xing or Info frame's marker sits: after the header and the side
// information of layer III, whose size depends on the version and the channels.
std::size_t xing_offset(const MpegFrame& frame)
{
    const std::size_t side_information = frame.mpeg1 ? (frame.mono ? 17 : 32) : (frame.mono ? 9 : 17);
    return 4 + side_information;
}

// The frame count a Xing, Info or VBRI frame gives; 0 without one.
uint32_t counted_frames(const MpegFrame& frame, std::string_view bytes)
{
    const std::size_t xing = xing_offset(frame);
    if (frame.layer == 3 && bytes.size() >= xing + 12) {
        const std::string_view marker = bytes.substr(xing, 4);
        if ((marker == "Xing" || marker == "Info") && (big_endian_at(bytes, xing + 4) & kXingHasFrames) != 0) {
            return big_endian_at(bytes, xing + 8);
        }
    }
    if (bytes.size() >= kVbriOffset + kVbriFramesOffset + 4 && bytes.substr(kVbriOffset, 4) == "VBRI") {
        return big_endian_at(bytes, kVbriOffset + kVbriFramesOffset);
    }
    return 0;
}

std::optional<int32_t> whole_seconds(double seconds)
{
    if (!(seconds >= 0) || seconds > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(std::lround(seconds));
}

}  // namespace

std::optional<int32_t> mpeg_length_seconds(const MpegFrame& frame, std::string_view frame_bytes, int64_t stream_bytes)
{
    if (const uint32_t frames = counted_frames(frame, frame_bytes); frames > 0) {
        return whole_seconds(static_cast<double>(frames) * frame.samples_per_frame / frame.sample_rate);
    }
    return whole_seconds(static_cast<double>(stream_bytes) * 8 / frame.bitrate);
}

}  // namespace kevra
