#pragma once
// Where the lyrics come from: the settings that the settings file and kevra-cli's
// options share, each checked the same way wherever it is written.

#include <optional>
#include <string_view>

#include "core/text.h"
#include "lookup/lyric_sites.h"
#include "lookup/source_choice.h"

namespace kevra {

struct LyricSettings {
    SourceSetting source = SourceSetting::Auto;
    // The LRCLIB service's address, "http://" or "https://" + host[:port][/path],
    // without a "/" at its end.
    Text lrclib_url;
    LyricSites sites;
};

// The build's own: the source chosen automatically, the built-in LRCLIB address and
// the built-in sites.
LyricSettings default_lyric_settings();

// The setting keys, as the settings file writes them: "source", "lrclib",
// "keyword_site" and "form_site".
bool is_lyric_setting(std::string_view key);

// Sets the setting key (one that is_lyric_setting knows) to value. When value is not
// good for it, nothing changes and the result says why in words that follow the
// key's name ("takes ..., not VALUE").
std::optional<Text> set_lyric_setting(LyricSettings& settings, std::string_view key, const Text& value);

}  // namespace kevra
