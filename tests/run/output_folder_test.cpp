/*
 * Checks output_folder_for for each of the three output places with a folder given with or without
 * a trailing separator, a root folder, and an empty folder. Expected values are built with join
 * and separator, so the cases hold whatever the platform's separator is.
 */
#include "run/output_folder.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"

namespace kevra {
namespace {

using testing::join;
using testing::separator;

TEST(OutputFolderFor, EndsEveryFolderWithOneSeparator)
{
    const Text music = join("", "Music");
    const Text music_folder = concat_text(music, separator());
    const Text custom = join("", "Out");
    struct Case {
        const char* name;
        OutputPlace place;
        Text mp3_folder;
        Text custom_folder;
        Text expected;
    };
    // The root rows show that a lone separator is kept as is beside the songs, and that the lrc
    // folder is made directly under it. An empty song folder, or an empty custom folder, gives an
    // empty result rather than a separator or a bare lrc folder.
    const Case cases[] = {
        {"beside the songs", OutputPlace::BesideSongs, music, custom, music_folder},
        {"beside the songs, separator already there", OutputPlace::BesideSongs, music_folder, custom, music_folder},
        {"beside songs in a root", OutputPlace::BesideSongs, separator(), custom, separator()},
        {"beside songs before any folder was chosen", OutputPlace::BesideSongs, "", custom, ""},
        {"the lrc folder", OutputPlace::LrcSubfolder, music, custom, join(join(music, "lrc"), "")},
        {"the lrc folder, separator already there", OutputPlace::LrcSubfolder, music_folder, custom,
         join(join(music, "lrc"), "")},
        {"the lrc folder of a root", OutputPlace::LrcSubfolder, separator(), custom, join(join("", "lrc"), "")},
        {"the lrc folder before any folder was chosen", OutputPlace::LrcSubfolder, "", custom, ""},
        {"the custom folder", OutputPlace::Custom, music, custom, join(custom, "")},
        {"the custom folder, separator already there", OutputPlace::Custom, music, join(custom, ""),
         join(custom, "")},
        {"no custom folder chosen", OutputPlace::Custom, music, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(output_folder_for(c.place, c.mp3_folder, c.custom_folder), c.expected);
    }
}

}  // namespace
}  // namespace kevra
