#include "run/song_scan.h"

#include <functional>
#include <vector>

#include "core/directory_search.h"
#include "core/events.h"
#include "core/path.h"
#include "songs/song_name.h"

namespace kevra {

namespace {

bool is_song_name(const Text& name, FormatSet formats)
{
    const Text lower = to_lower(name);
    const std::span<const SongFormat> all = song_formats();
    for (std::size_t row = 0; row < all.size(); ++row) {
        if ((formats & (FormatSet{1} << row)) != 0 && lower.view().ends_with(all[row].extension)) {
            return true;
        }
    }
    return false;
}

// The wildcard of a folder's songs: the one format's own ("*.mp3"), which leaves the
// matching to the platform as a scan of one format always did, or every name, which
// is_song_name then sorts.
Text song_pattern(FormatSet formats)
{
    const std::span<const SongFormat> all = song_formats();
    for (std::size_t row = 0; row < all.size(); ++row) {
        if (formats == (FormatSet{1} << row)) {
            return concat_text("*", all[row].extension);
        }
    }
    return "*";
}

bool is_single_format(FormatSet formats)
{
    return (formats & (formats - 1)) == 0;
}

// Calls song(path) for every song of the tree below folder (each folder's own songs
// before its subfolders') until it returns false, and each entry(), which may also
// stop the walk by returning false. Folders are walked with a stack of their own, so
// that a deep tree cannot exhaust the thread's.
void walk_songs(const Text& folder, FormatSet formats, bool subfolders, const std::function<bool(Text)>& song,
                const std::function<bool()>& entry)
{
    const Text pattern = song_pattern(formats);
    const bool sort_names = !is_single_format(formats);
    // Folders still to walk, the next one last.
    std::vector<Text> pending{with_trailing_separator(folder)};
    while (!pending.empty()) {
        const Text current = std::move(pending.back());
        pending.pop_back();
        DirectorySearch songs(concat_text(current, pattern));
        while (std::optional<DirectoryEntry> found = songs.next()) {
            if (!entry()) {
                return;
            }
            if ((found->attributes & kAttributeDirectory) == 0 && (!sort_names || is_song_name(found->name, formats)) &&
                !song(concat_text(current, found->name))) {
                return;
            }
        }
        if (!subfolders) {
            continue;
        }
        std::vector<Text> below;
        DirectorySearch folders(concat_text(current, "*"));
        while (std::optional<DirectoryEntry> found = folders.next()) {
            if (!entry()) {
                return;
            }
            const bool is_folder = (found->attributes & kAttributeDirectory) != 0;
            const bool is_link = (found->attributes & kAttributeLink) != 0;
            if (is_folder && !is_link && found->name != Text(".") && found->name != Text("..")) {
                below.push_back(with_trailing_separator(concat_text(current, found->name)));
            }
        }
        pending.insert(pending.end(), below.rbegin(), below.rend());
    }
}

}  // namespace

int32_t list_songs(const Text& folder, FormatSet formats, bool subfolders, TextArray& songs,
                   const std::function<bool()>& stop_requested)
{
    EventPacer pacer;
    walk_songs(
        folder, formats, subfolders,
        [&songs](Text path) {
            songs.append(std::move(path));
            return true;
        },
        [&pacer, &stop_requested] {
            pacer.tick();
            return !stop_requested();
        });
    return array_size(songs);
}

bool folder_holds_other_songs(const Text& folder)
{
    bool found = false;
    int32_t entries = 0;
    walk_songs(
        folder, every_format(), true,
        [&found](Text) {
            found = true;
            return false;
        },
        [&entries] { return ++entries <= kMostHintEntries; });
    return found;
}

Text song_subfolder(const Text& folder, const Text& song_path)
{
    const Text folder_prefix = with_trailing_separator(folder);
    const std::string_view prefix = folder_prefix.view();
    const std::string_view path = song_path.view();
    const std::size_t name_size = song_base_name(song_path, true).view().size();
    if (!path.starts_with(prefix) || path.size() < prefix.size() + name_size) {
        return {};
    }
    return Text(path.substr(prefix.size(), path.size() - prefix.size() - name_size));
}

}  // namespace kevra
