#include "ui/win32/about_window.h"

#include "ui/win32/message_loop.h"

namespace kevra::ui::win32 {

AboutWindow::AboutWindow(const DesktopServices& services) : DescribedWindow(about_window()), services_(services) {}

void AboutWindow::run_modal(HWND opener)
{
    opener_ = opener;
    create(opener);
    EnableWindow(opener_, FALSE);
    ShowWindow(handle(), SW_SHOW);
    run_until_destroyed(handle());
    // A quit message ends the loop with the window still open.
    if (handle() != nullptr) {
        close();
    }
}

void AboutWindow::close()
{
    // The opener takes input again before this window goes, so that the system hands
    // the activation back to it and not to another program.
    EnableWindow(opener_, TRUE);
    DestroyWindow(handle());
}

LRESULT AboutWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    // Escape (through the dialog manager) and the title bar's close button.
    if (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL)) {
        close();
        return 0;
    }
    return DescribedWindow::on_message(message, wparam, lparam);
}

void AboutWindow::on_control(ControlId id, WORD notification)
{
    if (notification != BN_CLICKED) {
        return;
    }
    if (id == ControlId::AboutClose) {
        close();
    } else if (id == ControlId::AboutVisit) {
        services_.open_page(kProductPage);
    }
}

}  // namespace kevra::ui::win32
