#pragma once
// The scan that lists a run's songs: the files of the chosen folder (and, when asked,
// of every folder below it) whose names end with a chosen format's extension.

#include <cstdint>
#include <functional>

#include "core/text.h"
#include "songs/song_formats.h"

namespace kevra {

// Entries looked at, at most, by folder_holds_other_songs: enough for a music folder,
// few enough that choosing a disk's root stays quick.
inline constexpr int32_t kMostHintEntries = 10000;

// Appends to songs the full path of every song of folder whose name ends with the
// extension (in any letter case) of a format in formats, in the file system's order;
// with subfolders, then those of each folder below it, at any depth, each folder's own
// songs before its subfolders'. Linked folders (symbolic links, junctions) are not
// entered, so no song is listed twice and a loop cannot hold the scan; a folder that
// cannot be read is passed over. The window handles its events at a steady pace
// meanwhile (EventPacer), and the scan ends early once stop_requested() turns true.
// Returns the size of the whole list, including the elements it held before.
int32_t list_songs(const Text& folder, FormatSet formats, bool subfolders, TextArray& songs,
                   const std::function<bool()>& stop_requested);

// True when folder or a folder below it holds a song of any format: stops at the first
// one or after kMostHintEntries entries.
bool folder_holds_other_songs(const Text& folder);

// The folder of song_path below folder, the folder it was listed from: empty for a
// song of folder itself, else ending with the separator ("Album/" for
// folder/Album/Song.flac).
Text song_subfolder(const Text& folder, const Text& song_path);

}  // namespace kevra
