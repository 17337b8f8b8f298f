#pragma once
// The main window's rules that do not depend on the toolkit, kept once for the Qt and
// the Win32 window: where a folder browser opens, what an entry of the output path
// choice sets, the panel toggle's two states, the scan button's and the close's guards
// during a run, and the titles of the folder browsers that the window opens.

#include <cstdint>
#include <functional>

#include "run/program_state.h"
#include "run/run_view.h"
#include "core/text.h"
#include "ui/last_folders.h"

namespace kevra::ui {

// The folder browser's title when its caller gives none.
inline constexpr const char* kDefaultFolderTitle = "请选择一个文件夹";
// The folder browser's title when the output path choice asks for a custom folder.
inline constexpr const char* kOutputFolderTitle = "请选择输出文件夹：";

// What a window asks of the folder browser.
struct FolderRequest {
    Text title = kDefaultFolderTitle;
    // The folder selected when the browser opens; empty: where the browser opens by
    // itself.
    Text start_folder;
    // The browser offers to make a new folder (the Win32 one; Qt's dialog always does).
    bool new_folder_button = false;
};

// How a window asks the user for a folder: the chosen folder's full path, or the empty
// text on cancel. The programs use the system's folder browser, tests their own.
using FolderChooser = std::function<Text(const FolderRequest& request)>;
// How a window shows a folder in the file manager at the end of a run, without waiting
// for it. The programs start the system's file manager, tests record the request.
using FolderOpener = std::function<void(const Text& folder)>;

// A run view's folder browser for purpose: it opens at the folder last chosen for
// purpose (or the nearest parent of it that still exists), offers a new folder only for
// an output folder, and the folder chosen is remembered for the next time.
Text choose_folder_for(FolderPurpose purpose, const Text& title, const FolderChooser& choose_folder,
                       LastFolders& last_folders);

// An entry of the output path choice was chosen. The entry "自定义" asks view for a
// folder first and keeps it; without one chosen, the place that stood before stays.
// Returns the entry that the choice is to show.
int32_t choose_output_entry(ProgramState& state, int32_t entry, RunView& view);

// A state of the panel toggle: its caption and the window width that goes with it.
struct PanelState {
    const char* caption;
    int32_t width;
};
// The state that the toggle's caption shows; the caption is the only record of it.
// "->" is the narrow window, any other caption the wide one.
PanelState panel_shown_by(const Text& caption);
// The state that a press of the toggle leads to from caption.
PanelState panel_toggled_from(const Text& caption);

// Handlers run nested inside a run (the scan button's batch run or the encoding
// conversion) while it lets the window handle events, so the window guards two of
// them: a press that would start another run starts nothing, and a close during the
// run stops the run at its next safe point and closes the window after it.
class RunGuard {
public:
    // Runs run unless a run is active already, with the buttons that start a run off
    // meanwhile so that the user sees them refused. True when the window is to close
    // now that the run has ended, because it was asked to during the run.
    bool start(const ProgramState& state, const std::function<void(bool enabled)>& enable_buttons,
               const std::function<void()>& run);
    // The window was asked to close: true when it may close now. During a run it stays,
    // the run stops at its next safe point, and start then returns true.
    bool may_close(const ProgramState& state);
    // What the run's view reports as a stop request.
    bool stop_requested() const { return close_requested_; }

private:
    bool close_requested_ = false;
};

}  // namespace kevra::ui
