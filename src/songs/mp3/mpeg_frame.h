#pragma once
// MPEG audio frames (MPEG 1, 2 and 2.5, layers I to III): their headers, and where
// the first one of a song starts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kevra {

// How far after the ID3v2 tag the first frame is looked for.
inline constexpr int32_t kFirstFrameSearch = 64 * 1024;
// More than the longest frame (MPEG 1 layer II at 384 kbit/s and 32 kHz takes 1,729
// bytes): a window this much longer than the search holds the frame after any found.
inline constexpr int32_t kLongestFrame = 4096;

struct MpegFrame {
    int32_t offset = 0;  // where the frame starts, within the bytes searched
    bool mpeg1 = false;  // MPEG 1, else 2 or 2.5
    int32_t layer = 0;   // 1, 2 or 3
    bool mono = false;
    int32_t bitrate = 0;  // bits per second
    int32_t sample_rate = 0;
    int32_t samples_per_frame = 0;
    int32_t length = 0;  // bytes, header included
};

// The frame whose header is the first four bytes of bytes, or nothing when they are
// no valid header (free-format and reserved values count as invalid).
std::optional<MpegFrame> mpeg_frame_header(std::string_view bytes);

// The first frame that starts within the first kFirstFrameSearch bytes of audio (the
// bytes after the ID3v2 tag) and is followed by a frame of the same kind, which keeps
// stray sync bytes in padding or pictures from counting. A frame whose follower lies
// past the end of audio counts only when audio_is_whole says that audio holds all the
// audio there is, to its end.
std::optional<MpegFrame> find_first_frame(std::string_view audio, bool audio_is_whole);

}  // namespace kevra
