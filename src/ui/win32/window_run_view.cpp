/*
 * Carries out the run's requests on the main window's controls and the desktop services. Songs are
 * added to the list box while its redrawing is off. show_added_songs turns redrawing back on and
 * repaints, either once kShowSongsEvery has passed or before any other change to the window, so
 * that nothing else shows ahead of the songs already added.
 */
#include "ui/win32/window_run_view.h"

#include <commctrl.h>

#include "core/os_text_win.h"

namespace kevra::ui::win32 {

WindowRunView::WindowRunView(const Controls& controls, const DesktopServices& services, const RunGuard& guard,
                             LastFolders& last_folders)
    : controls_(controls), services_(services), guard_(guard), last_folders_(last_folders)
{
}

void WindowRunView::show_added_songs()
{
    // Nothing is hidden, so there is nothing to repaint.
    if (!songs_hidden_) {
        return;
    }
    songs_hidden_ = false;
    SendMessageW(controls_.songs, WM_SETREDRAW, TRUE, 0);
    // Turning redrawing back on does not repaint by itself; RDW_UPDATENOW paints the list and its
    // scroll bar at once.
    RedrawWindow(controls_.songs, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void WindowRunView::append_log(const Text& text)
{
    show_added_songs();
    // Only the new text is handed over, so a long log costs nothing per line.
    const LRESULT end = SendMessageW(controls_.log, WM_GETTEXTLENGTH, 0, 0);
    // Puts an empty selection at the end, so the replacement appends.
    SendMessageW(controls_.log, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(controls_.log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text_to_wide(text).c_str()));
    // Keeps the newest line in view.
    SendMessageW(controls_.log, WM_VSCROLL, SB_BOTTOM, 0);
}

void WindowRunView::add_song(const Text& path)
{
    if (!songs_hidden_) {
        SendMessageW(controls_.songs, WM_SETREDRAW, FALSE, 0);
        songs_hidden_ = true;
        hidden_since_ = std::chrono::steady_clock::now();
    }
    SendMessageW(controls_.songs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text_to_wide(path).c_str()));
    // With 20 ms between shows, songs added within 20 ms of the first hidden one stay hidden; the
    // first one added after that shows them all, and the next add hides the list again.
    if (std::chrono::steady_clock::now() - hidden_since_ >= kShowSongsEvery) {
        show_added_songs();
    }
}

void WindowRunView::clear_songs()
{
    SendMessageW(controls_.songs, LB_RESETCONTENT, 0, 0);
    // Turns redrawing back on, so that the emptied list is painted.
    show_added_songs();
}

void WindowRunView::set_progress_maximum(int32_t maximum)
{
    show_added_songs();
    SendMessageW(controls_.progress, PBM_SETRANGE32, 0, maximum);
}

int32_t WindowRunView::progress_position()
{
    return static_cast<int32_t>(SendMessageW(controls_.progress, PBM_GETPOS, 0, 0));
}

void WindowRunView::set_progress_position(int32_t position)
{
    show_added_songs();
    SendMessageW(controls_.progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void WindowRunView::show_message(const Text& text, const Text& title)
{
    show_added_songs();
    services_.show_message(text, title, MB_ICONINFORMATION);
}

}  // namespace kevra::ui::win32
