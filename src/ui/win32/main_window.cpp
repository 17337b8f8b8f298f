#include "ui/win32/main_window.h"

#include "batch/batch_run.h"
#include "lookup/lookup_lyric.h"
#include "ui/win32/about_window.h"
#include "ui/win32/window_run_view.h"
#include "ui/win32/window_text.h"

namespace kevra::ui::win32 {

namespace {

constexpr LRESULT kCustomFolderEntry = 2;

}  // namespace

MainWindow::MainWindow(ProgramState& state, const DesktopServices& services)
    : DescribedWindow(main_window()), state_(state), services_(services)
{
    create(nullptr);
    HWND choice = control(ControlId::OutputPathChoice);
    for (const char* entry : output_path_entries()) {
        SendMessageW(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(entry).c_str()));
    }
    SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(output_entry_), 0);
}

int32_t MainWindow::width() const
{
    return window_text(control(ControlId::PanelToggle)) == Text(kWideCaption) ? kWideWidth : kNarrowWidth;
}

LRESULT MainWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_CLOSE && state_.run_active) {
        close_requested_ = true;
        return 0;
    }
    return DescribedWindow::on_message(message, wparam, lparam);
}

void MainWindow::on_control(ControlId id, WORD notification)
{
    switch (id) {
    case ControlId::ScanButton:
        if (notification == BN_CLICKED) {
            scan();
        }
        break;
    case ControlId::AboutButton:
        if (notification == BN_CLICKED) {
            show_about();
        }
        break;
    case ControlId::PanelToggle:
        if (notification == BN_CLICKED) {
            toggle_panel();
        }
        break;
    case ControlId::SiteLink:
        if (notification == STN_CLICKED) {
            services_.open_page(kProductPage);
        }
        break;
    case ControlId::OutputPathChoice:
        if (notification == CBN_SELCHANGE) {
            choose_output_place();
        }
        break;
    default:
        break;
    }
}

void MainWindow::scan()
{
    // Pending messages are handled during the run, so a second press could start a
    // nested run that shares the song list; the disabled button refuses it visibly.
    HWND button = control(ControlId::ScanButton);
    EnableWindow(button, FALSE);
    WindowRunView view({control(ControlId::SongList), control(ControlId::Progress), control(ControlId::Log)},
                       services_, close_requested_);
    batch_run(view, state_, site_lyric_source(kSourceByProbe));
    EnableWindow(button, TRUE);
    if (close_requested_) {
        DestroyWindow(handle());
    }
}

void MainWindow::show_about()
{
    AboutWindow about(services_);
    about.run_modal(handle());
}

void MainWindow::toggle_panel()
{
    HWND toggle = control(ControlId::PanelToggle);
    const bool narrow = window_text(toggle) == Text(kNarrowCaption);
    set_window_text(toggle, narrow ? kWideCaption : kNarrowCaption);
    fit_size();
}

void MainWindow::choose_output_place()
{
    HWND choice = control(ControlId::OutputPathChoice);
    const LRESULT entry = SendMessageW(choice, CB_GETCURSEL, 0, 0);
    if (entry == kCustomFolderEntry) {
        Text folder = services_.choose_folder("请选择输出文件夹：");
        if (folder.empty()) {
            SendMessageW(choice, CB_SETCURSEL, static_cast<WPARAM>(output_entry_), 0);
            return;
        }
        state_.custom_output_folder = std::move(folder);
    }
    output_entry_ = entry;
    state_.output_place = static_cast<OutputPlace>(entry);
}

}  // namespace kevra::ui::win32
