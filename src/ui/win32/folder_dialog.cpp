#include "ui/win32/folder_dialog.h"

#include <shlobj.h>

#include <string>

#include "core/os_text_win.h"

namespace kevra::ui::win32 {

namespace {

// Read by the browser's callback, which gets no data of its own; replaced at every
// choice and kept until the next one.
Text dialog_start_folder;

int CALLBACK preselect_start_folder(HWND browser, UINT message, LPARAM, LPARAM)
{
    if (message == BFFM_INITIALIZED) {
        const std::wstring folder = text_to_wide(dialog_start_folder);
        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
    }
    return 1;
}

}  // namespace

Text choose_folder(const FolderChoice& choice)
{
    const std::wstring title = text_to_wide(choice.title);
    BROWSEINFOW browse{};
    browse.hwndOwner = choice.owner;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = (choice.edit_field ? BIF_EDITBOX : 0) | (choice.new_style ? BIF_NEWDIALOGSTYLE : 0) |
                     (choice.include_files ? BIF_BROWSEINCLUDEFILES : 0);
    browse.lpfn = preselect_start_folder;
    browse.lParam = 0;

    dialog_start_folder = choice.start_folder;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&browse);
    if (item == nullptr) {
        return {};
    }
    // Room for the long paths that newer systems allow, not only MAX_PATH.
    std::wstring path(32768, L'\0');
    const bool has_path = SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
    CoTaskMemFree(item);
    if (!has_path) {
        return {};
    }
    path.resize(path.find(L'\0'));
    return trim_both(wide_to_text(path));
}

}  // namespace kevra::ui::win32
