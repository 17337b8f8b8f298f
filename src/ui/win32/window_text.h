#pragma once
// Captions of Win32 windows as Text. Inside the program every text is GBK; the windows
// get and give UTF-16 through the …W functions (converted by core/os_text_win.h), so
// a caption or a path with characters beyond GBK survives, whatever the system's own
// code page.

#include <windows.h>

#include "core/text.h"

namespace kevra::ui::win32 {

Text window_text(HWND window);
void set_window_text(HWND window, const Text& text);

}  // namespace kevra::ui::win32
