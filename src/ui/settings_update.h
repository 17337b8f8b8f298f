#pragma once
// Changing one setting of a settings file (ui/settings_file.h) in place, as the window
// does when it remembers a folder: every other line, comments and keys unknown to this
// program included, keeps its bytes and its place.

#include <string_view>

#include "core/text.h"

namespace kevra::ui {

// Sets key to value, written in UTF-8, in the settings file at path. The last line that
// sets key (the one that a read goes by) keeps its bytes up to its value, which is
// replaced, and its line end; a file without such a line (a commented-out one does not
// count) gets "key = value" added at its end. An added line ends like the file's first
// line, or in a file without a line end with the platform's (kSettingsLineEnd). The
// file is replaced whole, through a temporary file beside it, or not at all, and its
// folder is made when missing; a link to the file keeps leading to it.
//
// False, with the file as it was, when it cannot be read or written, and when value is
// empty or holds a control character, either of which would make the file unreadable.
bool update_setting_line(const Text& path, std::string_view key, const Text& value);

}  // namespace kevra::ui
