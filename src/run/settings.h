#pragma once
// Which songs a scan takes, where their lyrics come from and how many songs are looked
// up at once: the settings that the settings file and kevra-cli's options share, each
// checked the same way wherever it is written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"
#include "lookup/lyric_sites.h"
#include "lookup/source_settings.h"
#include "songs/song_formats.h"

namespace kevra {

// How many songs a run looks up at once unless a setting says otherwise, and the most
// it may: enough to hide the network's waits without crowding the sites.
inline constexpr int32_t kDefaultJobs = 4;
inline constexpr int32_t kMostJobs = 16;

struct Settings {
    // "auto" or the name of one source of the source table (lookup/source_table.h).
    std::string source = kAutoSources;
    // The LRCLIB service's address, "http://" or "https://" + host[:port][/path],
    // without a "/" at its end.
    Text lrclib_url;
    LyricSites sites;
    // How many songs a run looks up at once, 1 to kMostJobs; 1 asks the services for
    // one song after another.
    int32_t jobs = kDefaultJobs;
    // The formats a scan takes, by their names' extensions.
    FormatSet formats = kMp3Only;
    // Whether a scan takes the songs of every folder below the chosen one too.
    bool subfolders = false;
    // Whether a song whose lyric file already holds something is left alone, without a
    // lookup.
    bool skip_existing = false;
};

// One setting as something other than a settings file names it (kevra-cli's options):
// its key as the settings file writes it, and its value.
struct SettingChange {
    std::string key;
    Text value;

    friend bool operator==(const SettingChange&, const SettingChange&) = default;
};

// The build's own, as run/setting_table.h gives them: the source chosen automatically,
// the built-in LRCLIB address and the built-in sites; MP3 songs of the chosen folder
// alone.
Settings default_settings();

// Whether key is a setting key as the settings file writes it (run/setting_table.h).
bool is_setting_key(std::string_view key);

// Sets the setting key to value. When value is not good for it, nothing changes and the
// result says why in words that follow the key's name ("takes ..., not VALUE"); a key
// that is no setting changes nothing and gives "is no setting: KEY".
std::optional<Text> set_setting(Settings& settings, std::string_view key, const Text& value);

}  // namespace kevra
