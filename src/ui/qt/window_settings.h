#pragma once
// The lyric settings of the Linux window program.

#include "run/settings.h"

namespace kevra::ui::qt {

// The settings file's settings (ui/settings_file.h); when the file is bad, a warning
// box says what is wrong, once, before the main window shows, and the defaults hold.
Settings settings_for_window();

}  // namespace kevra::ui::qt
