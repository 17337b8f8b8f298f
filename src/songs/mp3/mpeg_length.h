#pragma once
// A song's playing time from its first MPEG audio frame.

#include <cstdint>
#include <optional>
#include <string_view>

#include "songs/mp3/mpeg_frame.h"

namespace kevra {

// The length in whole seconds (rounded) of the audio whose first frame is frame:
// frame_bytes holds the bytes from that frame's start (at least the frame, or fewer
// when the audio ends sooner), stream_bytes counts the audio from there to its end,
// tags at the end left out. A Xing or Info frame (layer III) or a VBRI frame gives
// the number of frames; without one the length follows from the first frame's bitrate,
// as for constant-bitrate audio. Nothing when neither gives a length, or when it is
// more than stream_bytes last at 8 kbit/s (MPEG's lowest bitrate), rounded.
std::optional<int32_t> mpeg_length_seconds(const MpegFrame& frame, std::string_view frame_bytes, int64_t stream_bytes);

}  // namespace kevra
