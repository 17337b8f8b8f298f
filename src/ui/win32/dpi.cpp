#include "ui/win32/dpi.h"

namespace kevra::ui::win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up at run time: older systems lack the function, and a static import of it
// would keep the program from starting there at all.
GetDpiForWindowFunction get_dpi_for_window()
{
    static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

}  // namespace

UINT system_dpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

UINT window_dpi(HWND window)
{
    const GetDpiForWindowFunction function = get_dpi_for_window();
    return function != nullptr ? function(window) : system_dpi();
}

int scale(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kDescriptionDpi)); }

int unscale(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(kDescriptionDpi), static_cast<int>(dpi)); }

}  // namespace kevra::ui::win32
