#pragma once
// The settings of the Linux window program.

#include "ui/settings_file.h"

namespace kevra::ui::qt {

// The settings file's settings loaded into state (ui/settings_file.h); when the file is
// bad, a warning box says what is wrong, once, before the main window shows, and the
// defaults hold. The result keeps the window's last folders.
LastFolders settings_for_window(ProgramState& state);

}  // namespace kevra::ui::qt
