#pragma once
// The settings file that kevra-cli and the window programs read at start: "key = value"
// lines with the keys of run/settings.h, blank lines, and comment lines that
// begin with "#". Linux: $XDG_CONFIG_HOME/kevra/kevra.conf, else
// ~/.config/kevra/kevra.conf. Windows: %APPDATA%\Kevra\kevra.ini.

#include <functional>
#include <string_view>

#include "run/settings.h"
#include "core/text.h"

namespace kevra::ui {

struct SettingsRead {
    // The defaults with the file's settings over them; the defaults alone when the file
    // is missing or bad.
    Settings settings;
    // One line without line break that names the file and the line and says what is
    // wrong there ("FILE:LINE: what"); empty when nothing is.
    Text error;
};

// The settings of content, a settings file's bytes in UTF-8 (a byte order mark at its
// start and line ends of CR LF allowed), read as the file named file_name. The first
// line that is wrong makes the error, and the defaults hold.
SettingsRead read_settings(std::string_view content, const Text& file_name);

// read_settings of the file at path; a file that does not exist gives the defaults
// and no error, one that exists but cannot be read an error.
SettingsRead read_settings_file(const Text& path);

// Where this platform keeps the settings file; empty when the environment names no
// place for it.
Text settings_file_path();

// The settings a window program runs with: the settings file's, or when the file is
// bad the defaults, after show_message(text, title) has said so, once.
Settings window_settings(const std::function<void(const Text& text, const Text& title)>& show_message);

}  // namespace kevra::ui
