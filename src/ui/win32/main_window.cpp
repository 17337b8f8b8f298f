/*
 * Builds the main window from its description, fills the output path list and sizes the window
 * from the kept state. Its outer width is the side panel's width plus growth_, and the panel's
 * state is held only in the toggle button's caption, which panel() reads back. A resize recomputes
 * growth_ from the window's rectangle and moves the controls. A close is first put to the run
 * guard, and destruction writes the state to keep. Control commands go through a table to their
 * handlers, and each run gets a fresh WindowRunView over the song list, progress bar and log.
 */
#include "ui/win32/main_window.h"

#include <utility>

#include "run/batch_run.h"
#include "convert/convert_run.h"
#include "core/os_text_win.h"
#include "ui/win32/about_window.h"
#include "ui/win32/dpi.h"
#include "ui/win32/window_text.h"

namespace kevra::ui::win32 {

MainWindow::MainWindow(ProgramState& state, const DesktopServices& services, std::unique_ptr<LyricSource> lyrics,
                       LastFolders last_folders, KeptMainWindowState kept_state)
    : DescribedWindow(main_window()),
      state_(state),
      services_(services),
      lyrics_(std::move(lyrics)),
      last_folders_(std::move(last_folders)),
      kept_state_(std::move(kept_state))
{
    // The controls must exist before the list is filled and the toggle's caption is set.
    create(nullptr);
    HWND choice = control(ControlId::OutputPathChoice);
    for (const char* entry : output_path_entries()) {
        SendMessageW(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text_to_wide(entry).c_str()));
    }
    // state_.output_place is used as an index into the entries just added, so its values follow
    // the order of output_path_entries.
    SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(state_.output_place), 0);

    const MainWindowState& start = kept_state_.at_start();
    const PanelState panel = panel_shown_by(start.side_panel ? kWideCaption : kNarrowCaption);
    // The caption is set before growth_of and fit_size, because panel() and width() read it back
    // from the toggle.
    set_window_text(control(ControlId::PanelToggle), panel.caption);
    growth_ = growth_of(start.width, start.height, panel);
    fit_size();
}

void MainWindow::show(int show_command)
{
    const bool normal = show_command == SW_SHOWNORMAL || show_command == SW_SHOWDEFAULT || show_command == SW_SHOW;
    // Only the normal show commands are turned into a maximised one; a command such as
    // SW_SHOWMINIMIZED passes through unchanged.
    ShowWindow(handle(), normal && kept_state_.at_start().maximized ? SW_SHOWMAXIMIZED : show_command);
}

int32_t MainWindow::width() const { return panel().width + growth_.width; }

int32_t MainWindow::height() const { return main_window().height + growth_.height; }

ControlPlace MainWindow::place_of(const ControlDescription& control) const { return grown_place(control, growth_); }

PanelState MainWindow::panel() const { return panel_shown_by(window_text(control(ControlId::PanelToggle))); }

LRESULT MainWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    // Sent from the window's creation on; the controls, the toggle among them, are
    // there once the window has its DPI.
    const bool made = dpi() != 0;
    switch (message) {
    case WM_CLOSE:
        // Returning 0 keeps the message from DescribedWindow::on_message, so the close goes no
        // further while the guard refuses it.
        if (!guard_.may_close(state_)) {
            return 0;
        }
        break;
    case WM_DESTROY:
        // Both ways a window closes end here: the title bar's close and the end of a
        // run during which a close was asked for.
        kept_state_.remember(state_to_keep());
        break;
    case WM_GETMINMAXINFO:
        if (made) {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
            // The smallest size is the current panel's width and the described height at the
            // window's DPI; at 144 DPI a height of 304 becomes 456 pixels.
            limits->ptMinTrackSize = {scale(panel().width, dpi()), scale(main_window().height, dpi())};
            return 0;
        }
        break;
    case WM_SIZE:
        // A minimised window's rectangle is not its working size, so growth_ keeps the last value.
        if (made && wparam != SIZE_MINIMIZED) {
            follow_size();
        }
        break;
    default:
        break;
    }
    return DescribedWindow::on_message(message, wparam, lparam);
}

void MainWindow::follow_size()
{
    RECT outer;
    GetWindowRect(handle(), &outer);
    // Outer pixels go back to description pixels before growth_of; for example, 500 pixels at 120
    // DPI are 400.
    growth_ = growth_of(unscale(outer.right - outer.left, dpi()), unscale(outer.bottom - outer.top, dpi()), panel());
    place_controls();
}

MainWindowState MainWindow::state_to_keep() const
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(handle(), &placement);
    // rcNormalPosition is the restored rectangle, so a maximised or minimised window keeps the
    // size it returns to.
    const RECT& normal = placement.rcNormalPosition;
    // A window minimised from maximised comes back maximised.
    const bool maximized = IsZoomed(handle()) != FALSE ||
                           (IsIconic(handle()) != FALSE && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
    // The side panel is kept as whether the current panel is the wide one.
    return {unscale(normal.right - normal.left, dpi()), unscale(normal.bottom - normal.top, dpi()), maximized,
            panel().width == kWideWidth};
}

void MainWindow::on_control(ControlId id, WORD notification)
{
    struct Handler {
        ControlId id;
        WORD notification;
        void (MainWindow::*handle)();
    };
    static constexpr Handler kHandlers[] = {
        {ControlId::ScanButton, BN_CLICKED, &MainWindow::scan},
        {ControlId::ConverterButton1, BN_CLICKED, &MainWindow::choose_convert_source},
        {ControlId::ConverterButton2, BN_CLICKED, &MainWindow::choose_convert_output},
        {ControlId::ConverterButton3, BN_CLICKED, &MainWindow::convert},
        {ControlId::AboutButton, BN_CLICKED, &MainWindow::show_about},
        {ControlId::PanelToggle, BN_CLICKED, &MainWindow::toggle_panel},
        {ControlId::SiteLink, STN_CLICKED, &MainWindow::open_product_page},
        {ControlId::OutputPathChoice, CBN_SELCHANGE, &MainWindow::choose_output_place},
    };
    // Pairs that are not in the table, such as other notifications from the same controls, are
    // ignored, and only the first match runs.
    for (const Handler& handler : kHandlers) {
        if (handler.id == id && handler.notification == notification) {
            (this->*handler.handle)();
            return;
        }
    }
}

WindowRunView MainWindow::run_view()
{
    // Each call makes a new view, so the song list's hidden-redraw state starts afresh for every
    // run or folder choice.
    return WindowRunView({control(ControlId::SongList), control(ControlId::Progress), control(ControlId::Log)},
                         services_, guard_, last_folders_);
}

void MainWindow::scan()
{
    guarded_run([&](RunView& view) { batch_run(view, state_, *lyrics_); });
}

void MainWindow::choose_convert_source()
{
    WindowRunView view = run_view();
    kevra::choose_convert_source(view, state_);
}

void MainWindow::choose_convert_output()
{
    WindowRunView view = run_view();
    kevra::choose_convert_output(view, state_);
}

void MainWindow::convert()
{
    guarded_run([&](RunView& view) { convert_run(view, state_); });
}

void MainWindow::guarded_run(const std::function<void(RunView& view)>& run)
{
    WindowRunView view = run_view();
    // The first function turns the scan and convert buttons off and on around the run, and the
    // second runs it; the result is true when a close was asked for during the run.
    const bool close_now = guard_.start(
        state_,
        [&](bool enabled) {
            EnableWindow(control(ControlId::ScanButton), enabled ? TRUE : FALSE);
            EnableWindow(control(ControlId::ConverterButton3), enabled ? TRUE : FALSE);
        },
        [&] { run(view); });
    if (close_now) {
        // Destroying the window sends WM_DESTROY, which writes the state to keep.
        DestroyWindow(handle());
    }
}

void MainWindow::show_about()
{
    // The about window lives only for the length of this call.
    AboutWindow about(services_);
    about.run_modal(handle());
}

void MainWindow::toggle_panel()
{
    // The caption changes first, because panel(), fit_size and follow_size all read the new state
    // from it.
    set_window_text(control(ControlId::PanelToggle), panel_toggled_from(panel().caption).caption);
    // A maximised window keeps its size: the song list and the log make the room.
    if (IsZoomed(handle()) != FALSE) {
        // follow_size recomputes growth_ for the new panel from the unchanged outer size; fit_size
        // instead keeps growth_ and resizes the window to the new panel's width.
        follow_size();
    } else {
        fit_size();
    }
}

void MainWindow::open_product_page() { services_.open_page(kProductPage); }

void MainWindow::choose_output_place()
{
    HWND choice = control(ControlId::OutputPathChoice);
    const auto entry = static_cast<int32_t>(SendMessageW(choice, CB_GETCURSEL, 0, 0));
    WindowRunView view = run_view();
    // The entry shown afterwards is the one choose_output_entry returns, which need not be the one
    // the user picked.
    const int32_t shown = choose_output_entry(state_, entry, view);
    SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(shown), 0);
}

}  // namespace kevra::ui::win32
