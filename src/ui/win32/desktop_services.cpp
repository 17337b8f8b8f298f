#include "ui/win32/desktop_services.h"

#include <windows.h>

#include <shellapi.h>

#include "ui/win32/folder_dialog.h"
#include "ui/win32/window_text.h"

namespace kevra::ui::win32 {

DesktopServices system_services()
{
    return {
        .choose_folder =
            [](const Text& title) {
                FolderChoice choice;
                choice.title = title;
                return choose_folder(choice);
            },
        // The box has no owner window; task-modal keeps the program's windows from
        // taking input until it is closed.
        .show_message =
            [](const Text& text, const Text& title, int32_t style) {
                MessageBoxW(nullptr, wide(text).c_str(), wide(title).c_str(), static_cast<UINT>(style) | MB_TASKMODAL);
            },
        .open_page =
            [](const Text& address) {
                ShellExecuteW(nullptr, L"open", wide(address).c_str(), L"", L"", SW_SHOWNORMAL);
            },
    };
}

}  // namespace kevra::ui::win32
