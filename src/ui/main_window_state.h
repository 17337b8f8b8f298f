#pragma once
// The main window's size, whether it is maximised and whether its side panel shows,
// kept from one run of a window program to the next: read from the settings file at
// start and written into it, under keys of their own that the user does not normally
// edit, when the window closes.

#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace kevra::ui {

struct MainWindowState {
    // The outer size in description pixels while not maximised (the size that a
    // maximised window goes back to). The window opens at its described size.
    int32_t width;
    int32_t height;
    bool maximized = false;
    bool side_panel = false;
    friend bool operator==(const MainWindowState&, const MainWindowState&) = default;
};

// The state the main window has when nothing was kept: its described size, the panel
// hidden.
MainWindowState default_main_window_state();

// Whether key is one of the settings file's keys for the main window's state:
// "window_width", "window_height", "window_maximized" or "side_panel".
bool is_main_window_state_key(std::string_view key);

// The state that content, a settings file's bytes, keeps: the last line of each key
// counts. A value that is not a whole number (or "yes"/"no"), a size below the
// smallest and one beyond any screen is left out and its default holds.
MainWindowState read_main_window_state(std::string_view content);

class KeptMainWindowState {
public:
    // The default state, written nowhere.
    KeptMainWindowState() = default;
    // The state that the settings file at settings_file keeps; remember writes into
    // that file.
    explicit KeptMainWindowState(Text settings_file);

    // The state to open the window in.
    const MainWindowState& at_start() const { return at_start_; }
    // Writes state into the settings file, a line per key, each changed in place
    // (ui/settings_update.h). A file that cannot be written stays as it was, without a
    // word: the window opens at its described size then.
    void remember(const MainWindowState& state) const;

private:
    Text settings_file_;
    MainWindowState at_start_ = default_main_window_state();
};

}  // namespace kevra::ui
