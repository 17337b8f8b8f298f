#pragma once
// The window description counts pixels at 96 DPI; the windows scale them to the DPI of
// the monitor they are on, so they keep their proportions and stay crisp.

#include <windows.h>

namespace kevra::ui::win32 {

inline constexpr UINT kDescriptionDpi = 96;

// The window's DPI where the system knows it per window (Windows 10 1607 and later),
// otherwise the system DPI.
UINT window_dpi(HWND window);
UINT system_dpi();
int scale(int pixels, UINT dpi);
// Pixels at dpi back in description pixels.
int unscale(int pixels, UINT dpi);

}  // namespace kevra::ui::win32
