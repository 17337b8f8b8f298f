#pragma once
// One song's part of the download run: what to ask for, and where and how its lyric
// is kept.

#include "core/text.h"

namespace kevra {

// The title and singer a song is looked up by, every space removed.
struct SongQuery {
    Text title;
    Text singer;
    // False when the song's tag could not be read.
    bool tag_read = false;
};

// The title and artist of the song's tag. A song whose tag cannot be read, or whose
// tag has no title, is looked up by its file name instead: a base name
// "singer - title" (split at the first " - ") gives both, any other base name is the
// title alone. No other song's tag ever stands in for it.
SongQuery song_query(const Text& song_path);

// The output folder, the song's base name and ".lrc", joined with nothing between.
Text lyric_file_path(const Text& output_folder, const Text& song_path);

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
