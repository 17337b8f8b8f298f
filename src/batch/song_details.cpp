/*
 * Reads a song file's title, singer, album and playing time while touching only its start and its
 * end. read_song_details reads the first bytes once and reuses them for the ID3v2 tag's texts and,
 * when they reach far enough, for finding the first audio frame. It then reads the tail for the
 * ID3v1 tag and an APE tag, which together fix where the audio ends. audio_length gets the audio's
 * span from the caller, so it must run after both ends are read, and the file is closed once it
 * returns.
 */
#include "batch/song_details.h"

#include <algorithm>
#include <string>

#include "batch/ape_tag.h"
#include "batch/id3v1_texts.h"
#include "batch/id3v2_tag.h"
#include "batch/mpeg_frame.h"
#include "batch/mpeg_length.h"
#include "core/disk_file.h"

namespace kevra {

namespace {

// A small tag and the first frames fit in the first read of most songs.
constexpr int64_t kFirstRead = 4096;
// The tail read covers the ID3v1 tag and the APE footer that may stand just before it.
constexpr int64_t kLastRead = kId3v1Size + kApeFooterSize;

// Up to size bytes from offset; fewer at the end of the file or after a read error.
std::string read_bytes(disk::Handle file, int64_t offset, int64_t size)
{
    // A negative size is read as zero, which gives an empty string without any read.
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(size, 0)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const int64_t got = disk::read_at(file, offset + static_cast<int64_t>(filled), bytes.data() + filled,
                                          static_cast<int32_t>(bytes.size() - filled));
        // A short read goes on from where it stopped; zero or a negative count ends the loop.
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

// The playing time of the audio from audio_start to audio_end; first_bytes holds the
// file's first bytes, which often reach past the first frames already.
std::optional<int32_t> audio_length(disk::Handle file, const std::string& first_bytes, int64_t audio_start,
                                    int64_t audio_end)
{
    const int64_t audio_size = audio_end - audio_start;
    // The caller keeps audio_end at or after audio_start, so a file that is only tags gets here
    // with a size of zero and has no length.
    if (audio_size <= 0) {
        return std::nullopt;
    }
    std::string window;
    std::optional<MpegFrame> frame;
    if (audio_start < static_cast<int64_t>(first_bytes.size())) {
        window = first_bytes.substr(static_cast<std::size_t>(audio_start), static_cast<std::size_t>(audio_size));
        // The flag tells find_first_frame whether the window reaches audio_end.
        frame = find_first_frame(window, static_cast<int64_t>(window.size()) == audio_size);
    }
    if (!frame) {
        // The file is read again only when the first bytes held no frame, and never past
        // audio_end.
        const int64_t wanted = std::min<int64_t>(audio_size, kFirstFrameSearch + kLongestFrame);
        window = read_bytes(file, audio_start, wanted);
        frame = find_first_frame(window, wanted == audio_size);
    }
    if (!frame) {
        return std::nullopt;
    }
    // frame->offset counts from audio_start, so the audio that follows the frame is audio_size
    // minus that offset.
    return mpeg_length_seconds(*frame, std::string_view(window).substr(static_cast<std::size_t>(frame->offset)),
                               audio_size - frame->offset);
}

// The name the ID3v2 tag gives, else the ID3v1 tag's.
void choose(const Text& id3v2, const std::optional<TagTexts>& id3v1, Text TagTexts::*field, Text& name, TagKind& from)
{
    // When neither tag has the field, name and from keep the values they had.
    if (!id3v2.empty()) {
        name = id3v2;
        from = TagKind::Id3v2;
    } else if (id3v1 && !((*id3v1).*field).empty()) {
        name = (*id3v1).*field;
        from = TagKind::Id3v1;
    }
}

}  // namespace

SongDetails read_song_details(const Text& path)
{
    const disk::OpenedFile file = disk::open_for_reading(path);
    if (file.handle == disk::kNoHandle) {
        return {};
    }
    const std::string first_bytes = read_bytes(file.handle, 0, std::min(file.length, kFirstRead));
    const std::optional<Id3v2Header> id3v2 = id3v2_header(first_bytes);
    TagTexts id3v2_names;
    int64_t audio_start = 0;
    if (id3v2) {
        // A tag that claims more bytes than the file has leaves no audio rather than an end before
        // the start.
        audio_start = std::min(id3v2->tag_size, file.length);
        const int64_t tag_read = std::min<int64_t>(audio_start, kId3v2HeaderSize + kId3v2MostBodyRead);
        // Reuses the first bytes when the part of the tag that is parsed fits inside them.
        id3v2_names = tag_read <= static_cast<int64_t>(first_bytes.size())
                          ? id3v2_texts(first_bytes)
                          : id3v2_texts(read_bytes(file.handle, 0, tag_read));
    }
    // Keeps the tail out of the ID3v2 tag: with a 100-byte file and an 80-byte tag, the tail
    // starts at 80 and holds 20 bytes.
    const int64_t last_start = std::max(audio_start, file.length - kLastRead);
    const std::string last_bytes = read_bytes(file.handle, last_start, file.length - last_start);
    const std::optional<TagTexts> id3v1 = id3v1_texts(last_bytes);
    const std::string_view before_id3v1 =
        std::string_view(last_bytes).substr(0, last_bytes.size() - (id3v1 ? kId3v1Size : 0));
    // With an ID3v1 tag and no APE tag, the audio ends kId3v1Size bytes before the file does; the
    // max keeps the end from falling before audio_start.
    const int64_t audio_end =
        std::max(audio_start, last_start + static_cast<int64_t>(before_id3v1.size()) - ape_tag_size(before_id3v1));

    SongDetails details;
    details.length_seconds = audio_length(file.handle, first_bytes, audio_start, audio_end);
    disk::close(file.handle);
    details.tag_found = id3v2.has_value() || id3v1.has_value();
    choose(id3v2_names.title, id3v1, &TagTexts::title, details.title, details.title_from);
    choose(id3v2_names.singer, id3v1, &TagTexts::singer, details.singer, details.singer_from);
    choose(id3v2_names.album, id3v1, &TagTexts::album, details.album, details.album_from);
    return details;
}

}  // namespace kevra
