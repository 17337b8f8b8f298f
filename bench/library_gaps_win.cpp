// The longest event gap of the Win32 main window while a run fills its song list from a
// whole library (bench/library_gaps.h); under Wine it needs a display. Exits with 1
// when the goal is missed.

#include <windows.h>

#include "library_gaps.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_loop.h"

int main()
{
    using namespace kevra;
    using ui::ControlId;
    ui::win32::install_event_hooks();
    ProgramState state;
    const ui::win32::DesktopServices desktop{
        .choose_folder = [](const ui::FolderRequest&) { return Text(); },
        .show_message = [](const Text&, const Text&, int32_t) {},
        .open_page = [](const Text&) {},
        .open_folder = [](const Text&) {},
    };
    ui::win32::MainWindow window(state, desktop, testing::no_lyrics());
    ShowWindow(window.handle(), SW_SHOWNORMAL);
    ui::win32::process_pending_messages();
    ui::RunGuard guard;
    ui::LastFolders last_folders;
    ui::win32::WindowRunView view(
        {window.control(ControlId::SongList), window.control(ControlId::Progress), window.control(ControlId::Log)},
        desktop, guard, last_folders);
    return bench::print_library_gaps("Win32 window", view);
}
