#include "ui/win32/window_run_view.h"

#include <commctrl.h>

#include "batch/file_manager.h"
#include "ui/win32/window_text.h"

namespace kevra::ui::win32 {

WindowRunView::WindowRunView(const Controls& controls, const DesktopServices& services, const bool& stop)
    : controls_(controls), services_(services), stop_(stop)
{
}

void WindowRunView::append_log(const Text& text)
{
    // Only the new text is handed over, so a long log costs nothing per line.
    const LRESULT end = SendMessageW(controls_.log, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(controls_.log, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(controls_.log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide(text).c_str()));
    SendMessageW(controls_.log, WM_VSCROLL, SB_BOTTOM, 0);
}

void WindowRunView::add_song(const Text& path)
{
    SendMessageW(controls_.songs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(path).c_str()));
}

void WindowRunView::clear_songs() { SendMessageW(controls_.songs, LB_RESETCONTENT, 0, 0); }

void WindowRunView::set_progress_maximum(int32_t maximum)
{
    SendMessageW(controls_.progress, PBM_SETRANGE32, 0, maximum);
}

int32_t WindowRunView::progress_position()
{
    return static_cast<int32_t>(SendMessageW(controls_.progress, PBM_GETPOS, 0, 0));
}

void WindowRunView::set_progress_position(int32_t position)
{
    SendMessageW(controls_.progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void WindowRunView::show_message(const Text& text, const Text& title, int32_t style)
{
    services_.show_message(text, title, style);
}

Text WindowRunView::choose_folder(const Text& title) { return services_.choose_folder(title); }

void WindowRunView::open_folder(const Text& folder) { open_in_file_manager(folder); }

bool WindowRunView::stop_requested() { return stop_; }

}  // namespace kevra::ui::win32
