#pragma once
// The main window: it starts the batch run and shows its progress, widens to show the
// right-hand panel, opens the about window and the product page, and keeps the output
// path choice in the program state.

#include <QWidget>

#include "batch/program_state.h"
#include "ui/qt/folder_dialog.h"
#include "ui/qt/window_builder.h"
#include "ui/qt/window_run_view.h"

namespace kevra::ui {

class MainWindow : public QWidget {
public:
    MainWindow(ProgramState& state, FolderChooser choose_folder);

protected:
    // While a run is active the window stays open until the run has stopped.
    void closeEvent(QCloseEvent* event) override;
    // The site link reacts to a left mouse button press.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scan();
    void toggle_panel();
    void choose_output_place(int entry);

    ProgramState& state_;
    Controls controls_;
    WindowRunView run_view_;
};

}  // namespace kevra::ui
