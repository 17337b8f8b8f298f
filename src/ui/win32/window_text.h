#pragma once
// Texts crossing into and out of Win32 windows. Inside the program every text is GBK;
// the windows get and give UTF-16 through the …W functions, so a caption or a path
// with characters beyond GBK survives, whatever the system's own code page.

#include <windows.h>

#include <string>
#include <string_view>

#include "core/text.h"

namespace kevra::ui::win32 {

std::wstring wide(const Text& text);
Text from_wide(std::wstring_view text);

Text window_text(HWND window);
void set_window_text(HWND window, const Text& text);

}  // namespace kevra::ui::win32
