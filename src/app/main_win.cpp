// The Windows window program: the main window and its message loop.

#include <windows.h>

#include <objbase.h>

#include <utility>

#include "run/lyric_source.h"
#include "run/program_state.h"
#include "core/fatal.h"
#include "ui/win32/desktop_services.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/window_settings.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command)
{
    kevra::install_fatal_handlers();
    // The new-style folder browser is built on OLE and needs a single-threaded
    // apartment on the thread that shows it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    kevra::ui::win32::install_event_hooks();
    {
        // Made before the window and so released after it, when the message loop has
        // ended: the program-wide state outlives every handler that uses it.
        kevra::ProgramState state;
        const kevra::ui::win32::DesktopServices services = kevra::ui::win32::system_services();
        kevra::ui::LastFolders last_folders = kevra::ui::win32::settings_for_window(state, services);
        kevra::ui::win32::MainWindow window(state, services, kevra::lyric_source(state.settings),
                                            std::move(last_folders),
                                            kevra::ui::KeptMainWindowState(kevra::ui::settings_file_path()));
        window.show(show_command);
        kevra::ui::win32::run_until_destroyed(window.handle());
    }
    CoUninitialize();
    return 0;
}
