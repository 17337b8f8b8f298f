/*
 * Builds a song's query from its tags, or from its file name when the tags give no title, and
 * keeps its lyric file in the output folder. lyric_file_path and remove_leftover_temporaries join
 * folder and name the same way, so the cleanup looks where the lyrics are written.
 */
#include "run/song_lyric.h"

#include <utility>

#include "core/file_search.h"
#include "songs/name_parts.h"
#include "songs/song_details.h"
#include "songs/song_name.h"
#include "core/file_system.h"
#include "core/files.h"
#include "core/temporary_name.h"

namespace kevra {

SongQuery song_query(const Text& song_path)
{
    SongDetails details = read_song_details(song_path);
    SongQuery query{details.title, details.singer, details.length_seconds, details.tag_found,
                    Text(std::move(details.lyric))};
    // Only an empty tag title sends the lookup to the file name, and then the name's singer
    // replaces the tag's even when the tag named one.
    if (query.title.empty()) {
        const NameParts name = name_parts(song_base_name(song_path));
        query.title = name.title;
        query.singer = name.singer;
    }
    return query;
}

bool holds_lyric(const Text& path)
{
    const FileNumber file = open_file(path);
    const bool something = file_length(file) > 0;
    close_file(file);
    return something;
}

Text lyric_file_path(const Text& output_folder, const Text& song_path)
{
    return concat_text(output_folder, song_base_name(song_path), ".lrc");
}

LyricSaved save_lyric(const Text& path, const Text& lyric)
{
    // An empty lyric is written only over a file that holds nothing, so an earlier find is never
    // blanked by a later miss.
    if (lyric.empty() && holds_lyric(path)) {
        return LyricSaved::Kept;
    }
    if (!write_file(path, text_to_bytes(lyric))) {
        return LyricSaved::WriteFailed;
    }
    return lyric.empty() ? LyricSaved::NothingFound : LyricSaved::Written;
}

void remove_leftover_temporaries(const Text& folder)
{
    // Joined like lyric_file_path joins a lyric file's name: the temporary files lie
    // beside the lyric files, in the working folder when folder is empty.
    TextArray leftovers;
    FileSearch search;
    for (Text name = find_file(concat_text(folder, kTemporaryNamePattern), std::nullopt, search); !name.empty();
         name = find_file({}, std::nullopt, search)) {
        leftovers.append(concat_text(folder, name));
    }
    for (int32_t n = 1; n <= array_size(leftovers); ++n) {
        disk::remove_file(leftovers.at(n));
    }
}

}  // namespace kevra
