#pragma once
// The batch run's view of the main window: its log box, song list box and progress
// bar, the message box and the folder choice.

#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "batch/run_view.h"
#include "ui/qt/folder_dialog.h"

namespace kevra::ui {

class WindowRunView : public RunView {
public:
    WindowRunView(QPlainTextEdit& log, QListWidget& songs, QProgressBar& progress, FolderChooser choose_folder);

    // The window is closing: the run is to stop at its next safe point.
    void request_stop() { stop_requested_ = true; }

    void append_log(const Text& text) override;
    void add_song(const Text& path) override;
    void clear_songs() override;
    void set_progress_maximum(int32_t maximum) override;
    int32_t progress_position() override;
    void set_progress_position(int32_t position) override;
    void show_message(const Text& text, const Text& title, int32_t style) override;
    Text choose_folder(const Text& title) override;
    void open_folder(const Text& folder) override;
    bool stop_requested() override { return stop_requested_; }

private:
    QPlainTextEdit& log_;
    QListWidget& songs_;
    QProgressBar& progress_;
    FolderChooser choose_folder_;
    bool stop_requested_ = false;
};

}  // namespace kevra::ui
