/*
 * Reads and sets window captions through the wide Win32 functions, converting to and from Text at
 * each end.
 */
#include "ui/win32/window_text.h"

#include <string>

#include "core/os_text_win.h"

namespace kevra::ui::win32 {

Text window_text(HWND window)
{
    // One more than the length leaves room for the terminator that GetWindowTextW writes; the
    // count it returns then trims the buffer.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return wide_to_text(text);
}

void set_window_text(HWND window, const Text& text) { SetWindowTextW(window, text_to_wide(text).c_str()); }

}  // namespace kevra::ui::win32
