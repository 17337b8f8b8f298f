#include "songs/song_details.h"

#include <algorithm>

#include "songs/id3/id3v2_tag.h"
#include "songs/mp3/mp3_details.h"
#include "songs/song_formats.h"

namespace kevra {

SongDetails read_song_details(const ByteSource& bytes)
{
    const std::optional<Id3v2Header> id3v2 = id3v2_header(bytes.read(0, kId3v2HeaderSize));
    const int64_t start = id3v2 ? std::min(id3v2->tag_size, bytes.size()) : 0;
    const SongFormat* format = format_of(bytes.read(start, kFormatStartSize));
    return format ? format->read(bytes) : read_mp3(bytes);
}

SongDetails read_song_details(const Text& path)
{
    const FileBytes file(path);
    if (!file.is_open()) {
        return {};
    }
    return read_song_details(file);
}

}  // namespace kevra
