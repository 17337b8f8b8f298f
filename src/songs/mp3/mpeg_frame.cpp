/*
 * Decodes the four-byte header of an MPEG audio frame into its version, layer, bitrate, sample
 * rate and length in bytes. find_first_frame tries each 0xFF byte in the first kFirstFrameSearch
 * bytes as a header, and keeps a frame only when a header of the same kind starts where that frame
 * ends.
 */
#include "songs/mp3/mpeg_frame.h"

#include <algorithm>

namespace kevra {

namespace {

// Kilobits per second by bitrate index 1 to 14.
constexpr int32_t kMpeg1Bitrates[3][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
};
// Row 0 is layer I, row 1 layers II and III, as chosen below.
constexpr int32_t kMpeg2Bitrates[2][14] = {
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
// The MPEG 1 rates; MPEG 2 halves them and MPEG 2.5 quarters them.
constexpr int32_t kMpeg1SampleRates[3] = {44100, 48000, 32000};

// Version bits of the header.
constexpr int32_t kMpeg25 = 0;
constexpr int32_t kReservedVersion = 1;
constexpr int32_t kMpeg1 = 3;

// Bitrate, padding and channels may change from frame to frame, as in variable-bitrate audio, so
// they are not compared.
bool same_kind(const MpegFrame& a, const MpegFrame& b)
{
    return a.mpeg1 == b.mpeg1 && a.layer == b.layer && a.sample_rate == b.sample_rate;
}

}  // namespace

std::optional<MpegFrame> mpeg_frame_header(std::string_view bytes)
{
    if (bytes.size() < 4) {
        return std::nullopt;
    }
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    const auto b2 = static_cast<unsigned char>(bytes[2]);
    const auto b3 = static_cast<unsigned char>(bytes[3]);
    // Byte 1 holds the version in bits 4 to 3 and the layer in bits 2 to 1; byte 2 holds the
    // bitrate index in bits 7 to 4, the rate index in bits 3 to 2 and padding in bit 1.
    const int32_t version = b1 >> 3 & 3;
    const int32_t layer_bits = b1 >> 1 & 3;
    const int32_t bitrate_index = b2 >> 4;
    const int32_t rate_index = b2 >> 2 & 3;
    // The sync is eleven set bits: all of byte 0 and the top three bits of byte 1.
    if (bytes[0] != '\xFF' || (b1 & 0xE0) != 0xE0 || version == kReservedVersion || layer_bits == 0 ||
        bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) {
        return std::nullopt;
    }
    MpegFrame frame;
    frame.mpeg1 = version == kMpeg1;
    frame.layer = 4 - layer_bits;
    frame.mono = (b3 >> 6) == 3;
    const int32_t kbps = frame.mpeg1 ? kMpeg1Bitrates[frame.layer - 1][bitrate_index - 1]
                                     : kMpeg2Bitrates[frame.layer == 1 ? 0 : 1][bitrate_index - 1];
    frame.bitrate = kbps * 1000;
    // MPEG 2.5 at rate index 0 gives 44100 / 4 = 11025 Hz.
    frame.sample_rate = kMpeg1SampleRates[rate_index] / (frame.mpeg1 ? 1 : version == kMpeg25 ? 4 : 2);
    const int32_t padding = b2 >> 1 & 1;
    if (frame.layer == 1) {
        frame.samples_per_frame = 384;
        frame.length = (12 * frame.bitrate / frame.sample_rate + padding) * 4;
    } else {
        frame.samples_per_frame = frame.layer == 3 && !frame.mpeg1 ? 576 : 1152;
        // MPEG 1 layer III at 128 kbit/s and 44100 Hz: 144 * 128000 / 44100 = 417 bytes, 418 with
        // padding.
        frame.length = frame.samples_per_frame / 8 * frame.bitrate / frame.sample_rate + padding;
    }
    return frame;
}

std::optional<MpegFrame> find_first_frame(std::string_view audio, bool audio_is_whole)
{
    const std::size_t last_start = std::min<std::size_t>(audio.size(), kFirstFrameSearch);
    // find returns npos past the last match, which ends the loop.
    for (std::size_t at = audio.find('\xFF'); at < last_start; at = audio.find('\xFF', at + 1)) {
        std::optional<MpegFrame> frame = mpeg_frame_header(audio.substr(at));
        if (!frame) {
            continue;
        }
        frame->offset = static_cast<int32_t>(at);
        const std::size_t next = at + static_cast<std::size_t>(frame->length);
        // The follower's header needs four bytes at next.
        if (next + 4 > audio.size()) {
            if (audio_is_whole) {
                return frame;
            }
            continue;
        }
        const std::optional<MpegFrame> follower = mpeg_frame_header(audio.substr(next));
        if (follower && same_kind(*frame, *follower)) {
            return frame;
        }
    }
    return std::nullopt;
}

}  // namespace kevra
