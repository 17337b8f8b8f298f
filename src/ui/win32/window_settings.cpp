/*
 * Loads the settings into state through window_settings, and shows each complaint it makes in a
 * warning box.
 */
#include "ui/win32/window_settings.h"

#include <windows.h>

namespace kevra::ui::win32 {

LastFolders settings_for_window(ProgramState& state, const DesktopServices& services)
{
    return window_settings(
        state, [&services](const Text& text, const Text& title) { services.show_message(text, title, MB_ICONWARNING); });
}

}  // namespace kevra::ui::win32
