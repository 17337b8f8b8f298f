#pragma once
// The about window: shown modally over the window that opens it, closed by its button
// "确定"; its second button opens the product's web page.

#include "ui/win32/described_window.h"
#include "ui/win32/desktop_services.h"

namespace kevra::ui::win32 {

class AboutWindow final : public DescribedWindow {
public:
    explicit AboutWindow(const DesktopServices& services);

    // Shows the window with opener disabled and returns once it has been closed.
    void run_modal(HWND opener);

private:
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    void on_control(ControlId id, WORD notification) override;
    void close();

    const DesktopServices& services_;
    HWND opener_ = nullptr;
};

}  // namespace kevra::ui::win32
