/*
 * Sniffs the bytes past any leading ID3v2 tag and dispatches to that format's reader.
 */
#include "songs/song_details.h"

#include "songs/id3/id3v2_tag.h"
#include "songs/mp3/mp3_details.h"
#include "songs/song_formats.h"

namespace kevra {

SongDetails read_song_details(const ByteSource& bytes)
{
    // Sniffing past the tag keeps a tag in front of another container from hiding its signature.
    const SongFormat* format = format_of(bytes.read(id3v2_tag_end(bytes), kFormatStartSize));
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
