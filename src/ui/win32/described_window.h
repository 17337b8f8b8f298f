#pragma once
// A top-level window built from its window description: every control with its text,
// position and size scaled to the window's DPI, one font on all of them, transparent
// labels and the link label's looks. The main window and the about window derive
// from it and add their handlers.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/win32/control_fonts.h"
#include "ui/window_description.h"

namespace kevra::ui::win32 {

class DescribedWindow {
public:
    explicit DescribedWindow(const WindowDescription& description);
    virtual ~DescribedWindow();
    DescribedWindow(const DescribedWindow&) = delete;
    DescribedWindow& operator=(const DescribedWindow&) = delete;

    // Null once the window has been destroyed.
    HWND handle() const { return window_; }
    HWND control(ControlId id) const;

protected:
    // Makes the window, hidden, with all its controls; owner may be null.
    void create(HWND owner);
    // Gives the window its outer size at its DPI, width() x height().
    void fit_size();
    // Puts every control at its place_of(), scaled to the window's DPI.
    void place_controls();
    // The DPI the window is laid out for; 0 until create has made the controls.
    UINT dpi() const { return dpi_; }
    // The outer size in description pixels.
    virtual int32_t width() const { return description_.width; }
    virtual int32_t height() const { return description_.height; }
    // Where a control sits in description pixels; by default where it is described.
    virtual ControlPlace place_of(const ControlDescription& control) const;

    // Every message of the window; the default handles what all described windows
    // share and passes controls' commands to on_control.
    virtual LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);
    virtual void on_control(ControlId id, WORD notification) = 0;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void create_control(const ControlDescription& description);
    void lay_out(UINT dpi);
    const ControlDescription* described(HWND control) const;

    const WindowDescription& description_;
    HWND window_ = nullptr;
    UINT dpi_ = 0;
    // In the order of the description's controls.
    std::vector<HWND> controls_;
    std::unique_ptr<ControlFonts> fonts_;
};

}  // namespace kevra::ui::win32
