/*
 * Reads an MP3's title, singer, lyric and playing time with few reads of the file. read_mp3 reads
 * the first kFirstRead bytes, where the ID3v2 header gives the audio's start and, when the tag
 * fits, its texts. It reads the last bytes for the ID3v1 tag and the size of an APE tag before it,
 * which give the audio's end. audio_length then looks for the first frame, reusing the first bytes
 * when they reach the audio. Each name comes from ID3v2 unless that one is empty.
 */
#include "songs/mp3/mp3_details.h"

#include <algorithm>
#include <string>

#include "songs/ape/ape_tag.h"
#include "songs/id3/id3v1_texts.h"
#include "songs/id3/id3v2_tag.h"
#include "songs/mp3/mpeg_frame.h"
#include "songs/mp3/mpeg_length.h"

namespace kevra {

namespace {

// A small tag and the first frames fit in the first read of most songs.
constexpr int64_t kFirstRead = 4096;
// Enough for an ID3v1 tag and, just before it, an APE tag's footer, which gives that tag's size.
constexpr int64_t kLastRead = kId3v1Size + kApeFooterSize;

// The playing time of the audio from audio_start to audio_end; first_bytes holds the
// file's first bytes, which often reach past the first frames already.
std::optional<int32_t> audio_length(const ByteSource& bytes, const std::string& first_bytes, int64_t audio_start,
                                    int64_t audio_end)
{
    const int64_t audio_size = audio_end - audio_start;
    if (audio_size <= 0) {
        return std::nullopt;
    }
    std::string window;
    std::optional<MpegFrame> frame;
    // A tiny tag leaves the audio's start inside the first read. With first_bytes 4096 long,
    // audio_start 1000 and audio_size 500, the window holds all 500 bytes and counts as whole;
    // with audio_size 100000 it holds 3096 bytes and does not.
    if (audio_start < static_cast<int64_t>(first_bytes.size())) {
        window = first_bytes.substr(static_cast<std::size_t>(audio_start), static_cast<std::size_t>(audio_size));
        frame = find_first_frame(window, static_cast<int64_t>(window.size()) == audio_size);
    }
    if (!frame) {
        // The search span plus the longest frame, so a frame found in the search has its follower
        // in the window.
        const int64_t wanted = std::min<int64_t>(audio_size, kFirstFrameSearch + kLongestFrame);
        window = bytes.read(audio_start, wanted);
        frame = find_first_frame(window, wanted == audio_size);
    }
    if (!frame) {
        return std::nullopt;
    }
    // The stream is counted from the frame's start, so the bytes before the frame are left out.
    return mpeg_length_seconds(*frame, std::string_view(window).substr(static_cast<std::size_t>(frame->offset)),
                               audio_size - frame->offset);
}

// The name the ID3v2 tag gives, else the ID3v1 tag's.
Text choose(const Text& id3v2, const std::optional<TagTexts>& id3v1, Text TagTexts::*field)
{
    // An empty ID3v2 name falls back to ID3v1 field by field; with no ID3v1 tag the empty name is
    // kept.
    if (!id3v2.empty() || !id3v1) {
        return id3v2;
    }
    return (*id3v1).*field;
}

}  // namespace

bool is_mp3(std::string_view start)
{
    return start.size() >= 4 && mpeg_frame_header(start.substr(0, 4)).has_value();
}

SongDetails read_mp3(const ByteSource& bytes)
{
    const int64_t size = bytes.size();
    const std::string first_bytes = bytes.read(0, std::min(size, kFirstRead));
    const std::optional<Id3v2Header> id3v2 = id3v2_header(first_bytes);
    TagTexts id3v2_names;
    int64_t audio_start = 0;
    if (id3v2) {
        // The size field may claim more than the file holds, so the audio never starts past the
        // end.
        audio_start = std::min(id3v2->tag_size, size);
        const int64_t tag_read = std::min<int64_t>(audio_start, kId3v2HeaderSize + kId3v2MostBodyRead);
        // A second read is needed only when the capped tag reaches past the first read.
        id3v2_names = tag_read <= static_cast<int64_t>(first_bytes.size()) ? id3v2_texts(first_bytes)
                                                                           : id3v2_texts(bytes.read(0, tag_read));
    }
    // Never before the audio's start, so a short file's ID3v2 bytes are not read as trailing tags.
    const int64_t last_start = std::max(audio_start, size - kLastRead);
    const std::string last_bytes = bytes.read(last_start, size - last_start);
    const std::optional<TagTexts> id3v1 = id3v1_texts(last_bytes);
    const std::string_view before_id3v1 =
        std::string_view(last_bytes).substr(0, last_bytes.size() - (id3v1 ? kId3v1Size : 0));
    // Clamped to audio_start: a negative span becomes a size of 0, which gives no length.
    const int64_t audio_end =
        std::max(audio_start, last_start + static_cast<int64_t>(before_id3v1.size()) - ape_tag_size(before_id3v1));

    SongDetails details;
    details.length_seconds = audio_length(bytes, first_bytes, audio_start, audio_end);
    details.tag_found = id3v2.has_value() || id3v1.has_value();
    details.title = choose(id3v2_names.title, id3v1, &TagTexts::title);
    details.singer = choose(id3v2_names.singer, id3v1, &TagTexts::singer);
    details.lyric = id3v2_names.lyric;
    return details;
}

}  // namespace kevra
