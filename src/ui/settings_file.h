#pragma once
// The settings file that kevra-cli and the window programs read at start: "key = value"
// lines with the keys of run/setting_table.h and those of the window's last folders
// (ui/last_folders.h), blank lines, and comment lines that begin with "#". Linux:
// $XDG_CONFIG_HOME/kevra/kevra.conf, else ~/.config/kevra/kevra.conf. Windows:
// %APPDATA%\Kevra\kevra.ini.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "run/program_state.h"
#include "run/settings.h"
#include "core/text.h"
#include "ui/last_folders.h"

namespace kevra::ui {

// The line end of this platform's text files ("\r\n" on Windows, "\n" on Linux), for
// a line written into a settings file that has none yet.
extern const char kSettingsLineEnd[];

struct SettingsRead {
    // The defaults with the file's settings over them; the defaults alone when the file
    // is missing or bad.
    Settings settings;
    // The window's last folders as the file names them (kevra-cli has no use for them);
    // none when the file is missing or bad.
    FoldersByPurpose last_folders;
    // One line without line break that names the file and the line and says what is
    // wrong there ("FILE:LINE: what"); empty when nothing is.
    Text error;
};

// The bytes of the settings file at path. A path that is empty or names nothing gives
// no bytes and no error; a file that cannot be read, or is too large to be a settings
// file, gives an error ("PATH: what").
struct SettingsBytes {
    std::string content;
    Text error;
};
SettingsBytes read_settings_bytes(const Text& path);

// content without the UTF-8 byte order mark that may begin it.
std::string_view without_byte_order_mark(std::string_view content);

// The parts of a "key = value" line of a settings file, without its line end.
struct SettingLine {
    // Both without the blanks (spaces and tabs) around them.
    std::string_view key;
    std::string_view value;
    // Where the value begins in the line: after the "=" and the blanks that follow it.
    std::size_t value_start = 0;
};
// Nothing for a blank line, a comment line and a line without "=".
std::optional<SettingLine> split_setting_line(std::string_view line);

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

// What a program takes from its settings file beside the lyric settings.
struct ProgramSettings {
    // The window's last folders as the file names them; none when the file is bad.
    FoldersByPurpose last_folders;
    // As SettingsRead's: "FILE:LINE: what", or empty.
    Text error;
};

// The one way every program takes its settings: the settings file at path read into
// state.settings, where the runs read them, with changes (kevra-cli's options, already
// checked) over the file's; when the file is bad, the defaults with changes over them.
ProgramSettings load_program_settings(ProgramState& state, const Text& path,
                                      std::span<const SettingChange> changes = {});

// For a window program: the settings file at settings_file_path() loaded into state
// (load_program_settings), after show_message(text, title) has said so, once, when the
// file is bad. The result keeps the window's last folders, which it writes back into
// the same file.
LastFolders window_settings(ProgramState& state,
                            const std::function<void(const Text& text, const Text& title)>& show_message);

}  // namespace kevra::ui
