#pragma once
// The main window and its handlers: the scan run, the about window, the panel toggle,
// the site link, the output path choice and the encoding converter's three buttons.
// The user may make it larger than described and maximise it; it opens as it was
// when it last closed.

#include <functional>
#include <memory>

#include "run/lyric_source.h"
#include "run/program_state.h"
#include "run/run_view.h"
#include "ui/main_window_growth.h"
#include "ui/main_window_rules.h"
#include "ui/main_window_state.h"
#include "ui/win32/described_window.h"
#include "ui/win32/desktop_services.h"
#include "ui/win32/window_run_view.h"

namespace kevra::ui::win32 {

class MainWindow final : public DescribedWindow {
public:
    // Makes the window, hidden; state and services must outlive it. The run fetches
    // every song's lyric from lyrics; each folder browser opens at the folder that
    // last_folders holds for its purpose. The window takes the size and side panel that
    // kept_state holds, and writes its state there when it closes.
    MainWindow(ProgramState& state, const DesktopServices& services, std::unique_ptr<LyricSource> lyrics,
               LastFolders last_folders = {}, KeptMainWindowState kept_state = {});

    // Shows the window as show_command asks, maximised when it closed maximised last
    // time and show_command asks for the normal window.
    void show(int show_command);

private:
    int32_t width() const override;
    int32_t height() const override;
    ControlPlace place_of(const ControlDescription& control) const override;
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    void on_control(ControlId id, WORD notification) override;

    // The run's view of this window's controls.
    WindowRunView run_view();
    void scan();
    void choose_convert_source();
    void choose_convert_output();
    void convert();
    // Runs run with the run's view of this window, under the guard, with the buttons
    // that start a run off meanwhile.
    void guarded_run(const std::function<void(RunView& view)>& run);
    void show_about();
    void toggle_panel();
    // The side panel's state, which the toggle's caption shows.
    PanelState panel() const;
    // The window's size changed: the song list and the log take the room it gained.
    void follow_size();
    // The state that is kept when the window closes.
    MainWindowState state_to_keep() const;
    void open_product_page();
    void choose_output_place();

    ProgramState& state_;
    const DesktopServices& services_;
    std::unique_ptr<LyricSource> lyrics_;
    RunGuard guard_;
    LastFolders last_folders_;
    KeptMainWindowState kept_state_;
    // How much larger than its smallest size the window is now.
    Growth growth_;
};

}  // namespace kevra::ui::win32
