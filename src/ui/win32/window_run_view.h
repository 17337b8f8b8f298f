#pragma once
// The batch run's view of the main window: the song list box, the progress bar, the
// log box, and the desktop's message box, folder browser and file manager.

#include <windows.h>

#include <chrono>

#include "run/run_view.h"
#include "ui/main_window_rules.h"
#include "ui/win32/desktop_services.h"

namespace kevra::ui::win32 {

class WindowRunView final : public RunView {
public:
    struct Controls {
        HWND songs;
        HWND progress;
        HWND log;
    };

    // services, guard and last_folders outlive the view; guard tells when the window
    // has asked the run to stop, and last_folders where each folder browser opens.
    WindowRunView(const Controls& controls, const DesktopServices& services, const RunGuard& guard,
                  LastFolders& last_folders);

    void append_log(const Text& text) override;
    void add_song(const Text& path) override;
    void clear_songs() override;
    void set_progress_maximum(int32_t maximum) override;
    int32_t progress_position() override;
    void set_progress_position(int32_t position) override;
    void show_message(const Text& text, const Text& title) override;
    Text choose_folder(const Text& title, FolderPurpose purpose) override
    {
        return choose_folder_for(purpose, title, services_.choose_folder, last_folders_);
    }
    void open_folder(const Text& folder) override { services_.open_folder(folder); }
    bool stop_requested() override { return guard_.stop_requested(); }

private:
    // Shows the songs added since the list box's redrawing was turned off, at once.
    void show_added_songs();

    Controls controls_;
    // The list box redraws itself and its scroll bar for every line added (some 4 ms a
    // line under Wine, minutes for a whole library), so lines are added with its
    // redrawing off and shown together: every kShowSongsEvery, and before the run does
    // anything else with the window.
    static constexpr std::chrono::milliseconds kShowSongsEvery{20};
    bool songs_hidden_ = false;
    std::chrono::steady_clock::time_point hidden_since_;
    const DesktopServices& services_;
    const RunGuard& guard_;
    LastFolders& last_folders_;
};

}  // namespace kevra::ui::win32
