#pragma once
// The shell's folder browser, in its resizable style with a path box: the chosen
// folder's full path, or the empty text when the user cancels or picks a place without
// a file-system path (such as the computer or the network overview). A full path typed
// or pasted into the box is taken as it is when it names a folder; one that names none
// is refused with a message, and the browser stays open.

#include <windows.h>

#include "core/text.h"
#include "ui/main_window_rules.h"

namespace kevra::ui::win32 {

struct FolderChoice {
    Text title = kDefaultFolderTitle;
    // Selected and shown when the browser opens; the empty text selects nothing.
    Text start_folder;
    // The browser's button that makes a new folder, for a folder that is written into.
    bool new_folder_button = false;
    HWND owner = nullptr;
};

// Needs the thread's COM apartment (CoInitializeEx with COINIT_APARTMENTTHREADED),
// which the resizable browser relies on.
Text choose_folder(const FolderChoice& choice);

}  // namespace kevra::ui::win32
