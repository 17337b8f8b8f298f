#pragma once
// What the windows ask of the desktop beyond themselves: the folder browser, a message
// box and the default web browser. The program uses the system's; tests put stubs in
// their place.

#include <cstdint>
#include <functional>

#include "core/text.h"

namespace kevra::ui::win32 {

struct DesktopServices {
    // The chosen folder's full path, or the empty text.
    std::function<Text(const Text& title)> choose_folder;
    // Returns when the user has closed the box.
    std::function<void(const Text& text, const Text& title, int32_t style)> show_message;
    std::function<void(const Text& address)> open_page;
};

DesktopServices system_services();

}  // namespace kevra::ui::win32
