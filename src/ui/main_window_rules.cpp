/*
 * Holds the folder-browser, output-choice, panel-toggle and run-guard logic that the windows
 * share. Folder choices pass through LastFolders, so each browser opens where its purpose last
 * ended. RunGuard remembers a close asked for during a run, so that start can report it once the
 * run returns.
 */
#include "ui/main_window_rules.h"

#include <utility>

#include "ui/window_description.h"

namespace kevra::ui {

Text choose_folder_for(FolderPurpose purpose, const Text& title, const FolderChooser& choose_folder,
                       LastFolders& last_folders)
{
    // Only the two output purposes get the new-folder button.
    const bool output = purpose == FolderPurpose::ConvertOutput || purpose == FolderPurpose::CustomOutput;
    Text folder = choose_folder({title, last_folders.start_folder(purpose), output});
    if (!folder.empty()) {
        last_folders.remember(purpose, folder);
    }
    return folder;
}

int32_t choose_output_entry(ProgramState& state, int32_t entry, RunView& view)
{
    // An entry outside the list changes nothing and returns the current place, so the choice shows
    // that place again.
    if (entry < 0 || entry >= static_cast<int32_t>(output_path_entries().size())) {
        return static_cast<int32_t>(state.output_place);
    }
    // The entry index is cast directly to OutputPlace, so the entries follow the enum's order.
    const auto place = static_cast<OutputPlace>(entry);
    if (place == OutputPlace::Custom) {
        Text folder = view.choose_folder(kOutputFolderTitle, FolderPurpose::CustomOutput);
        // A cancelled browser leaves both the place and the custom folder untouched.
        if (folder.empty()) {
            return static_cast<int32_t>(state.output_place);
        }
        state.custom_output_folder = std::move(folder);
    }
    state.output_place = place;
    return entry;
}

PanelState panel_shown_by(const Text& caption)
{
    return caption == Text(kNarrowCaption) ? PanelState{kNarrowCaption, kNarrowWidth}
                                           : PanelState{kWideCaption, kWideWidth};
}

PanelState panel_toggled_from(const Text& caption)
{
    return caption == Text(kNarrowCaption) ? PanelState{kWideCaption, kWideWidth}
                                           : PanelState{kNarrowCaption, kNarrowWidth};
}

bool RunGuard::start(const ProgramState& state, const std::function<void(bool enabled)>& enable_buttons,
                     const std::function<void()>& run)
{
    if (state.run_active) {
        return false;
    }
    // run is called directly here, and the buttons are enabled again only after it returns.
    enable_buttons(false);
    run();
    enable_buttons(true);
    return close_requested_;
}

bool RunGuard::may_close(const ProgramState& state)
{
    if (state.run_active) {
        close_requested_ = true;
        return false;
    }
    return true;
}

}  // namespace kevra::ui
