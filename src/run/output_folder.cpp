/*
 * Picks the lyric output folder for each place; as_folder keeps empty as empty and otherwise
 * ensures a trailing separator.
 */
#include "run/output_folder.h"

#include "core/path.h"

namespace kevra {

namespace {

Text as_folder(const Text& folder)
{
    return folder.empty() ? Text() : with_trailing_separator(folder);
}

}  // namespace

Text output_folder_for(OutputPlace place, const Text& mp3_folder, const Text& custom_folder)
{
    switch (place) {
    case OutputPlace::BesideSongs:
        return as_folder(mp3_folder);
    case OutputPlace::LrcSubfolder:
        // With no MP3 folder the result is empty rather than a bare "lrc"; "/music" gives
        // "/music/lrc/".
        return mp3_folder.empty() ? Text() : as_folder(concat_text(as_folder(mp3_folder), "lrc"));
    case OutputPlace::Custom:
        return as_folder(custom_folder);
    }
    return {};
}

}  // namespace kevra
