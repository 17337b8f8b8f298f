#pragma once
// One song's part of the download run: what to ask for, and where and how its lyric
// is kept.

#include <cstdint>
#include <optional>

#include "core/text.h"
#include "lookup/song_query.h"

namespace kevra {

// The title and singer of the song's tags (read_song_details) with its length and the
// lyric it carries. A song whose tags give no title is looked up by its file name
// instead (name_parts): a leading track number dropped, then "singer - title" gives
// both, any other base name is the title alone. No other song's tag ever stands in for
// it.
SongQuery song_query(const Text& song_path);

// The output folder, the song's base name and ".lrc", joined with nothing between.
Text lyric_file_path(const Text& output_folder, const Text& song_path);

// True when the file at path (not a folder) holds something.
bool holds_lyric(const Text& path);

enum class LyricSaved {
    Written,       // the lyric was found and written
    NothingFound,  // the lyric was empty and an empty file was written
    Kept,          // the lyric was empty and the file already held a lyric, left as it was
    WriteFailed,   // the file could not be written; what it held is unchanged
};

// Writes lyric as the whole content of path, replacing what was there only once the
// new content is complete. An empty lyric never replaces a file that holds something.
LyricSaved save_lyric(const Text& path, const Text& lyric);

// Removes the temporary files that save_lyric leaves beside the lyric files of folder
// (joined as lyric_file_path joins them) when its program is killed in the middle of
// a write; no lyric file is among them.
void remove_leftover_temporaries(const Text& folder);

}  // namespace kevra
