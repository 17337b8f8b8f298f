#include "ui/win32/desktop_services.h"

#include <windows.h>

#include <shellapi.h>

#include "core/os_text_win.h"
#include "ui/file_manager.h"
#include "ui/win32/folder_dialog.h"

namespace kevra::ui::win32 {

DesktopServices system_services()
{
    return {
        .choose_folder =
            [](const FolderRequest& request) {
                return choose_folder({request.title, request.start_folder, request.new_folder_button});
            },
        // The box has no owner window; task-modal keeps the program's windows from
        // taking input until it is closed.
        .show_message =
            [](const Text& text, const Text& title, int32_t style) {
                MessageBoxW(nullptr, text_to_wide(text).c_str(), text_to_wide(title).c_str(), static_cast<UINT>(style) | MB_TASKMODAL);
            },
        .open_page =
            [](const Text& address) {
                ShellExecuteW(nullptr, L"open", text_to_wide(address).c_str(), L"", L"", SW_SHOWNORMAL);
            },
        .open_folder = open_in_file_manager,
    };
}

}  // namespace kevra::ui::win32
