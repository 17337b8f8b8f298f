#include "songs/mp3/mpeg_length.h"

#include "songs/byte_order.h"
#include "songs/song_length.h"

namespace kevra {

namespace {

// The lowest bitrate MPEG audio comes at, 8 kbit/s (MPEG 2 and 2.5 layer III): a frame
// count that claims more time than the audio's bytes last at that rate is damaged.
constexpr int64_t kMpegLowestByteRate = 1000;
constexpr uint32_t kXingHasFrames = 1;
// The VBRI frame always follows 32 bytes of side information.
constexpr std::size_t kVbriOffset = 4 + 32;
constexpr std::size_t kVbriFramesOffset = 14;

// Where the Xing or Info frame's marker sits: after the header and the side
// information of layer III, whose size depends on the version and the channels.
std::size_t xing_offset(const MpegFrame& frame)
{
    const std::size_t side_information = frame.mpeg1 ? (frame.mono ? 17 : 32) : (frame.mono ? 9 : 17);
    return 4 + side_information;
}

// The frame count a Xing, Info or VBRI frame gives; 0 without one.
uint64_t counted_frames(const MpegFrame& frame, std::string_view bytes)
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

}  // namespace

std::optional<int32_t> mpeg_length_seconds(const MpegFrame& frame, std::string_view frame_bytes, int64_t stream_bytes)
{
    // Audio at the lowest rate is real audio, whose length may round up by half a second.
    const int64_t most_seconds = (stream_bytes + kMpegLowestByteRate / 2) / kMpegLowestByteRate;
    if (const uint64_t frames = counted_frames(frame, frame_bytes); frames > 0) {
        return song_length_seconds(frames * frame.samples_per_frame, frame.sample_rate, most_seconds);
    }
    return song_length_seconds(static_cast<uint64_t>(stream_bytes) * 8, frame.bitrate, most_seconds);
}

}  // namespace kevra
