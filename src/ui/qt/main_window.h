#pragma once
// The main window: it starts the batch run and shows its progress, widens to show the
// right-hand panel, opens the about window and the product page, keeps the output
// path choice in the program state, and runs the encoding converter's three buttons.
// The user may make it larger than described and maximise it; it opens as it was
// when it last closed.

#include <functional>
#include <memory>

#include <QWidget>

#include "run/lyric_source.h"
#include "run/program_state.h"
#include "ui/main_window_rules.h"
#include "ui/main_window_state.h"
#include "ui/qt/window_builder.h"
#include "ui/qt/window_run_view.h"

namespace kevra::ui::qt {

class MainWindow : public QWidget {
public:
    // The run asks the user for folders through choose_folder, each opening at the
    // folder that last_folders holds for its purpose, fetches lyrics from lyrics and
    // shows the output folder through open_folder at its end: the program passes the
    // system's folder dialog, the lyric sites and the file manager. The window takes
    // the size, maximised state and side panel that kept_state holds, and writes them
    // there when it closes.
    MainWindow(ProgramState& state, FolderChooser choose_folder, FolderOpener open_folder, std::unique_ptr<LyricSource> lyrics,
               LastFolders last_folders = {}, KeptMainWindowState kept_state = {});

protected:
    // While a run is active the window stays open until the run has stopped.
    void closeEvent(QCloseEvent* event) override;
    // The song list and the log take the room the window gains.
    void resizeEvent(QResizeEvent* event) override;
    // The site link reacts to a left mouse button press.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scan();
    void convert();
    // Runs run under the guard, with the buttons that start a run off meanwhile.
    void guarded_run(const std::function<void()>& run);
    void toggle_panel();
    // The side panel's state, which the toggle's caption shows.
    PanelState panel() const;
    // Puts every control where the window's size and the panel's state want it.
    void lay_out();
    void choose_output_place(int entry);

    ProgramState& state_;
    std::unique_ptr<LyricSource> lyrics_;
    RunGuard guard_;
    LastFolders last_folders_;
    KeptMainWindowState kept_state_;
    // The size in the description's terms while neither maximised nor minimised: what
    // is kept when the window closes maximised.
    QSize normal_size_;
    Controls controls_;
    WindowRunView run_view_;
};

}  // namespace kevra::ui::qt
