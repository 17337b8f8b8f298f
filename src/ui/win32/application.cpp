#include "ui/win32/application.h"

#include <windows.h>

#include <objbase.h>

#include "batch/lyric_source.h"
#include "batch/program_state.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/window_settings.h"

namespace kevra::ui::win32 {

int run_window_program(int show_command)
{
    // The new-style folder browser is built on OLE and needs a single-threaded
    // apartment on the thread that shows it.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    install_event_hooks();
    {
        // The program-wide state lives as long as the main window: the song list is
        // created empty here, and everything is released when the block ends.
        ProgramState state;
        const DesktopServices services = system_services();
        MainWindow window(state, services, lyric_source(settings_for_window(services)));
        ShowWindow(window.handle(), show_command);
        run_until_destroyed(window.handle());
    }
    CoUninitialize();
    return 0;
}

}  // namespace kevra::ui::win32
