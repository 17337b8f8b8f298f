#include "ui/win32/window_text.h"

#include "core/os_text.h"

namespace kevra::ui::win32 {

std::wstring wide(const Text& text)
{
    const std::u16string utf16 = text_to_utf16(text);
    return std::wstring(utf16.begin(), utf16.end());
}

Text from_wide(std::wstring_view text)
{
    return utf16_to_text(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

Text window_text(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return from_wide(text);
}

void set_window_text(HWND window, const Text& text) { SetWindowTextW(window, wide(text).c_str()); }

}  // namespace kevra::ui::win32
