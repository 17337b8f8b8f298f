#include "ui/win32/folder_dialog.h"

#include <commctrl.h>
#include <shlobj.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/directories.h"
#include "core/os_text.h"
#include "core/os_text_win.h"
#include "run/batch_run.h"
#include "ui/win32/window_text.h"

namespace kevra::ui::win32 {

namespace {

// What one browser's callback and its window subclass share, on choose_folder's stack.
struct Browsing {
    std::wstring start_folder;
    // The folder typed into the path box that the browser was closed for.
    Text typed_folder;
};

constexpr UINT_PTR kSubclassId = 1;

// The browser's own refusal of a path that names no folder; it stays open.
void refuse_typed_path(HWND browser)
{
    MessageBoxW(browser, text_to_wide(kNoFolderMessage).c_str(), text_to_wide(kNoFolderTitle).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

// The path box's text without blanks around it, nor the quotes that Explorer's "copy as
// path" puts around a path.
Text typed_text(HWND browser)
{
    HWND box = FindWindowExW(browser, nullptr, L"Edit", nullptr);
    if (box == nullptr) {
        return {};
    }
    Text text = trim_both(window_text(box));
    if (text.length() >= 2 && text.view().starts_with('"') && text.view().ends_with('"')) {
        text = trim_both(text_mid(text, 2, text.length() - 2));
    }
    return text;
}

// The folder that a full path names, written as the browser gives a folder: without a
// trailing separator, except on a drive's root. Nothing for a path that is not a full
// one, such as the name of the selected folder that the browser itself puts into the
// box: the browser reads those.
std::optional<Text> full_path(const Text& typed)
{
    std::filesystem::path path = text_to_path(typed);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    path = path.lexically_normal();
    if (!path.has_filename() && path != path.root_path()) {
        path = path.parent_path();
    }
    return path_to_text(path);
}

// Takes a full path typed into the box when OK is pressed. The browser itself would go
// by the tree's selection (Wine's ignores the box), so it is closed as cancelled and
// choose_folder gives the typed folder.
LRESULT CALLBACK take_typed_folder(HWND browser, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                   DWORD_PTR data)
{
    if (message == WM_COMMAND && LOWORD(wparam) == IDOK) {
        if (const std::optional<Text> folder = full_path(typed_text(browser))) {
            if (!is_readable_folder(*folder)) {
                refuse_typed_path(browser);
                return 0;
            }
            reinterpret_cast<Browsing*>(data)->typed_folder = *folder;
            return DefSubclassProc(browser, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(browser, take_typed_folder, kSubclassId);
    }
    return DefSubclassProc(browser, message, wparam, lparam);
}

int CALLBACK on_browser_event(HWND browser, UINT message, LPARAM, LPARAM data)
{
    auto& browsing = *reinterpret_cast<Browsing*>(data);
    if (message == BFFM_INITIALIZED) {
        SetWindowSubclass(browser, take_typed_folder, kSubclassId, reinterpret_cast<DWORD_PTR>(&browsing));
        if (!browsing.start_folder.empty()) {
            SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(browsing.start_folder.c_str()));
        }
    } else if (message == BFFM_VALIDATEFAILEDW) {
        // A name that the browser itself could not find (one relative to the selected
        // folder): nonzero keeps the browser open.
        refuse_typed_path(browser);
        return 1;
    }
    return 0;
}

}  // namespace

Text choose_folder(const FolderChoice& choice)
{
    const std::wstring title = text_to_wide(choice.title);
    Browsing browsing{text_to_wide(choice.start_folder), {}};
    BROWSEINFOW browse{};
    browse.hwndOwner = choice.owner;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_VALIDATE |
                     (choice.new_folder_button ? 0 : BIF_NONEWFOLDERBUTTON);
    browse.lpfn = on_browser_event;
    browse.lParam = reinterpret_cast<LPARAM>(&browsing);

    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&browse);
    if (!browsing.typed_folder.empty()) {
        CoTaskMemFree(item);
        return browsing.typed_folder;
    }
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
