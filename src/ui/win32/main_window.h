#pragma once
// The main window and its handlers: the scan run, the about window, the panel toggle,
// the site link and the output path choice.

#include "batch/program_state.h"
#include "ui/win32/described_window.h"
#include "ui/win32/desktop_services.h"

namespace kevra::ui::win32 {

class MainWindow final : public DescribedWindow {
public:
    // Makes the window, hidden; state and services must outlive it.
    MainWindow(ProgramState& state, const DesktopServices& services);

private:
    int32_t width() const override;
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    void on_control(ControlId id, WORD notification) override;

    void scan();
    void show_about();
    void toggle_panel();
    void choose_output_place();

    ProgramState& state_;
    const DesktopServices& services_;
    // Set when the window is closed during a run: the run stops at its next safe
    // point, and the window closes after it.
    bool close_requested_ = false;
    // The output path entry that stands, to return to when a custom folder is not
    // chosen after all.
    LRESULT output_entry_ = 0;
};

}  // namespace kevra::ui::win32
