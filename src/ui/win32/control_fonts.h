#pragma once
// The fonts of one window at one DPI: the system's message font for every control, and
// its bold, underlined form for link labels.

#include <windows.h>

namespace kevra::ui::win32 {

class ControlFonts {
public:
    explicit ControlFonts(UINT dpi);
    ~ControlFonts();
    ControlFonts(const ControlFonts&) = delete;
    ControlFonts& operator=(const ControlFonts&) = delete;

    HFONT text() const { return text_; }
    HFONT link() const { return link_; }

private:
    HFONT text_;
    HFONT link_;
};

}  // namespace kevra::ui::win32
