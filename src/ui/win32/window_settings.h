#pragma once
// The settings of the Windows window program.

#include "ui/settings_file.h"
#include "ui/win32/desktop_services.h"

namespace kevra::ui::win32 {

// The settings file's settings loaded into state (ui/settings_file.h); when the file is
// bad, a warning box from services says what is wrong, once, and the defaults hold. The
// result keeps the window's last folders.
LastFolders settings_for_window(ProgramState& state, const DesktopServices& services);

}  // namespace kevra::ui::win32
