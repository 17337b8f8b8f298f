#pragma once
// The shell's folder browser: the chosen folder's full path, or the empty text when
// the user cancels or picks a place without a file-system path (such as the computer
// or the network overview).

#include <windows.h>

#include "core/text.h"
#include "ui/main_window_rules.h"

namespace kevra::ui::win32 {

struct FolderChoice {
    Text title = kDefaultFolderTitle;
    // Lists files as well as folders, so that a file can be chosen.
    bool include_files = false;
    // Selected and shown when the browser opens; the empty text selects nothing.
    Text start_folder;
    // A field in which a name can be typed.
    bool edit_field = false;
    // The newer, resizable browser.
    bool new_style = true;
    HWND owner = nullptr;
};

// Needs the thread's COM apartment (CoInitializeEx with COINIT_APARTMENTTHREADED),
// which the new-style browser relies on.
Text choose_folder(const FolderChoice& choice);

}  // namespace kevra::ui::win32
