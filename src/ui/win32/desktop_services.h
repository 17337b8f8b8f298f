#pragma once
// What the windows ask of the desktop beyond themselves: the folder browser, a message
// box, the default web browser and the file manager. The program uses the system's;
// tests put stubs in their place, so that no test opens a real browser or file manager.

#include <cstdint>
#include <functional>

#include "core/text.h"
#include "ui/main_window_rules.h"

namespace kevra::ui::win32 {

struct DesktopServices {
    FolderChooser choose_folder;
    // Returns when the user has closed the box.
    std::function<void(const Text& text, const Text& title, int32_t style)> show_message;
    std::function<void(const Text& address)> open_page;
    FolderOpener open_folder;
};

DesktopServices system_services();

}  // namespace kevra::ui::win32
