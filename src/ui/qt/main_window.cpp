#include "ui/qt/main_window.h"

#include <utility>

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "batch/batch_run.h"
#include "lookup/lookup_lyric.h"
#include "ui/qt/about_window.h"
#include "ui/qt/product_page.h"
#include "ui/qt/qt_text.h"

namespace kevra::ui {

using enum ControlId;

MainWindow::MainWindow(ProgramState& state, FolderChooser choose_folder)
    : state_(state),
      controls_(build_window(*this, main_window())),
      run_view_(controls_.get<QPlainTextEdit>(Log), controls_.get<QListWidget>(SongList),
                controls_.get<QProgressBar>(Progress), std::move(choose_folder))
{
    connect(&controls_.get<QPushButton>(ScanButton), &QPushButton::clicked, this, &MainWindow::scan);
    connect(&controls_.get<QPushButton>(AboutButton), &QPushButton::clicked, this, show_about_window);
    connect(&controls_.get<QPushButton>(PanelToggle), &QPushButton::clicked, this, &MainWindow::toggle_panel);
    connect(&controls_.get<QComboBox>(OutputPathChoice), &QComboBox::activated, this,
            &MainWindow::choose_output_place);
    controls_.get<QLabel>(SiteLink).installEventFilter(this);
}

void MainWindow::scan()
{
    // Handlers run nested inside the run while it handles events. The run ignores a
    // second press meanwhile; the button is off for that time so that the user sees it.
    auto& button = controls_.get<QPushButton>(ScanButton);
    button.setEnabled(false);
    batch_run(run_view_, state_, site_lyric_source(kSourceByProbe));
    button.setEnabled(true);
    if (run_view_.stop_requested()) {
        close();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (state_.run_active) {
        run_view_.request_stop();
        event->ignore();
        return;
    }
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        open_product_page();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::toggle_panel()
{
    auto& button = controls_.get<QPushButton>(PanelToggle);
    const bool narrow = to_text(button.text()) == Text(kNarrowCaption);
    button.setText(to_qstring(narrow ? kWideCaption : kNarrowCaption));
    set_window_width(*this, narrow ? kWideWidth : kNarrowWidth);
}

void MainWindow::choose_output_place(int entry)
{
    const auto place = static_cast<OutputPlace>(entry);
    if (place == OutputPlace::Custom) {
        Text folder = run_view_.choose_folder("请选择输出文件夹：");
        if (folder.empty()) {
            // Nothing was chosen: the choice goes back to what it showed before.
            controls_.get<QComboBox>(OutputPathChoice).setCurrentIndex(static_cast<int>(state_.output_place));
            return;
        }
        state_.custom_output_folder = std::move(folder);
    }
    state_.output_place = place;
}

}  // namespace kevra::ui
