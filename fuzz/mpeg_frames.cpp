// The search for a song's first MPEG audio frame and the length it gives. For any
// bytes after the tag: a frame found starts within the first 64 KiB, its header reads
// as found, and it is followed by a frame of the same kind or ends the audio; the
// search that may not take a last unconfirmed frame finds that frame or none; and the
// length is never negative nor more than the audio's bytes last at 8 kbit/s, MPEG's
// lowest bitrate (rounded to the nearest second). The input is handed over in a buffer of its exact size, for
// the sanitizers to watch.
//
// Input: the audio bytes after the ID3v2 tag.

#include <algorithm>
#include <memory>

#include "songs/mp3/mpeg_frame.h"
#include "songs/mp3/mpeg_length.h"
#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kevra;
    using kevra::fuzz::check;
    const auto exact = std::make_unique<char[]>(size);
    std::copy(data, data + size, exact.get());
    const std::string_view audio(exact.get(), size);

    const std::optional<MpegFrame> frame = find_first_frame(audio, true);
    const std::optional<MpegFrame> confirmed = find_first_frame(audio, false);
    if (!frame) {
        check(!confirmed, "a frame confirmed by its follower is found when unconfirmed ones may be");
        return 0;
    }
    check(frame->offset >= 0 && frame->offset < kFirstFrameSearch && frame->offset + 4 <= static_cast<int32_t>(size),
          "the frame starts within the search and the audio");
    const std::optional<MpegFrame> again = mpeg_frame_header(audio.substr(static_cast<std::size_t>(frame->offset)));
    check(again && again->length == frame->length && again->bitrate == frame->bitrate &&
              again->sample_rate == frame->sample_rate && again->layer == frame->layer,
          "the frame's header reads as found");
    check(frame->length > 0 && frame->bitrate > 0 && frame->sample_rate > 0, "a frame has a size and a rate");
    const std::size_t next = static_cast<std::size_t>(frame->offset + frame->length);
    if (next + 4 <= size) {
        const std::optional<MpegFrame> follower = mpeg_frame_header(audio.substr(next));
        check(follower && follower->sample_rate == frame->sample_rate && follower->layer == frame->layer,
              "a frame inside the audio has a follower of its kind");
        check(confirmed && confirmed->offset == frame->offset, "a confirmed frame is found either way");
    } else {
        check(!confirmed || confirmed->offset > frame->offset, "an unconfirmed frame is not taken when it may not be");
    }
    const int64_t stream_bytes = static_cast<int64_t>(size) - frame->offset;
    const std::optional<int32_t> seconds =
        mpeg_length_seconds(*frame, audio.substr(static_cast<std::size_t>(frame->offset)), stream_bytes);
    check(!seconds || (*seconds >= 0 && int64_t{*seconds} <= (stream_bytes + 500) / 1000),
          "a length is never negative nor more than the audio's bytes hold at 8 kbit/s");
    return 0;
}
