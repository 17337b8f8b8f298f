#pragma once
// The batch run's view of the main window: its log box, song list box and progress
// bar, the message box, the folder choice and the file manager.

#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "run/run_view.h"
#include "ui/main_window_rules.h"

namespace kevra::ui::qt {

class WindowRunView : public RunView {
public:
    struct Widgets {
        QPlainTextEdit& log;
        QListWidget& songs;
        QProgressBar& progress;
    };

    // guard tells when the window has asked the run to stop, last_folders where each
    // folder browser opens; both outlive the view.
    WindowRunView(const Widgets& widgets, FolderChooser choose_folder, FolderOpener open_folder,
                  const RunGuard& guard, LastFolders& last_folders);

    void append_log(const Text& text) override;
    void add_song(const Text& path) override;
    void clear_songs() override;
    void set_progress_maximum(int32_t maximum) override;
    int32_t progress_position() override;
    void set_progress_position(int32_t position) override;
    void show_message(const Text& text, const Text& title) override;
    Text choose_folder(const Text& title, FolderPurpose purpose) override
    {
        return choose_folder_for(purpose, title, choose_folder_, last_folders_);
    }
    void open_folder(const Text& folder) override { open_folder_(folder); }
    bool stop_requested() override { return guard_.stop_requested(); }

private:
    Widgets widgets_;
    FolderChooser choose_folder_;
    FolderOpener open_folder_;
    const RunGuard& guard_;
    LastFolders& last_folders_;
};

}  // namespace kevra::ui::qt
