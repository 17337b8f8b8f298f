/*
 * Builds the main window from its description and wires its buttons to the batch run, the encoding
 * converter, the about window, the panel toggle and the output path choice. Both runs go through
 * guarded_run, where the run guard turns the start buttons off and may ask for a close afterwards.
 * The side panel's state lives only in the toggle button's caption, which panel() reads back.
 * lay_out turns the current size and that state into a growth that places every control.
 * normal_size_ follows the unmaximised size and is kept, with the maximised and panel flags, on
 * close.
 */
#include "ui/qt/main_window.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "run/batch_run.h"
#include "convert/convert_run.h"
#include "ui/main_window_growth.h"
#include "ui/qt/about_window.h"
#include "ui/qt/product_page.h"
#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {

using enum ControlId;

// Members start in declaration order: controls_ must exist before run_view_, which takes the log,
// song list and progress bar from it and keeps references to guard_ and last_folders_.
MainWindow::MainWindow(ProgramState& state, FolderChooser choose_folder, FolderOpener open_folder,
                       std::unique_ptr<LyricSource> lyrics, LastFolders last_folders, KeptMainWindowState kept_state)
    : state_(state),
      lyrics_(std::move(lyrics)),
      last_folders_(std::move(last_folders)),
      kept_state_(std::move(kept_state)),
      controls_(build_window(*this, main_window())),
      run_view_({controls_.get<QPlainTextEdit>(Log), controls_.get<QListWidget>(SongList),
                 controls_.get<QProgressBar>(Progress)},
                std::move(choose_folder), std::move(open_folder), guard_, last_folders_)
{
    connect(&controls_.get<QPushButton>(ScanButton), &QPushButton::clicked, this, &MainWindow::scan);
    connect(&controls_.get<QPushButton>(ConverterButton1), &QPushButton::clicked, this,
            [this] { choose_convert_source(run_view_, state_); });
    connect(&controls_.get<QPushButton>(ConverterButton2), &QPushButton::clicked, this,
            [this] { choose_convert_output(run_view_, state_); });
    connect(&controls_.get<QPushButton>(ConverterButton3), &QPushButton::clicked, this, &MainWindow::convert);
    connect(&controls_.get<QPushButton>(AboutButton), &QPushButton::clicked, this, show_about_window);
    connect(&controls_.get<QPushButton>(PanelToggle), &QPushButton::clicked, this, &MainWindow::toggle_panel);
    connect(&controls_.get<QComboBox>(OutputPathChoice), &QComboBox::activated, this,
            &MainWindow::choose_output_place);
    controls_.get<QLabel>(SiteLink).installEventFilter(this);

    const MainWindowState& start = kept_state_.at_start();
    // The kept panel flag becomes the caption that shows it, since panel() later reads the state
    // back from that caption.
    const PanelState panel = panel_shown_by(start.side_panel ? kWideCaption : kNarrowCaption);
    controls_.get<QPushButton>(PanelToggle).setText(to_qstring(panel.caption));
    // build_window fixed the size; this sets the smallest size to the panel's width and the
    // described height and lifts the largest, so the user can resize.
    set_smallest_size(*this, panel.width, main_window().height);
    // A kept width narrower than the panel needs is raised to the panel's width; the kept height
    // is used as read.
    normal_size_ = QSize(std::max(start.width, panel.width), start.height);
    resize(client_size(normal_size_.width(), normal_size_.height()));
    lay_out();
    if (start.maximized) {
        // Taken up when the window shows.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void MainWindow::scan()
{
    guarded_run([&] { batch_run(run_view_, state_, *lyrics_); });
}

void MainWindow::convert()
{
    guarded_run([&] { convert_run(run_view_, state_); });
}

void MainWindow::guarded_run(const std::function<void()>& run)
{
    auto& scan_button = controls_.get<QPushButton>(ScanButton);
    auto& convert_button = controls_.get<QPushButton>(ConverterButton3);
    // The callback turns both start buttons off and on around run; a true result closes the window
    // once the run has returned, and closeEvent then asks the guard again.
    const bool close_now = guard_.start(
        state_,
        [&](bool enabled) {
            scan_button.setEnabled(enabled);
            convert_button.setEnabled(enabled);
        },
        run);
    if (close_now) {
        close();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (guard_.may_close(state_)) {
        // normal_size_, not the current size, is kept, so a window closed maximised reopens at its
        // last unmaximised size.
        kept_state_.remember({normal_size_.width(), normal_size_.height(), isMaximized(), panel().width == kWideWidth});
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the site link has this filter, so a left press on it opens the page and is consumed;
    // any other event goes on as usual.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        open_product_page();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Sizes while maximised, minimised or full screen are not recorded, so normal_size_ keeps the
    // size to go back to.
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0) {
        normal_size_ = described_size(size());
    }
    lay_out();
}

void MainWindow::toggle_panel()
{
    const PanelState shown = panel();
    const PanelState next = panel_toggled_from(shown.caption);
    // Taken before the smallest size changes, which may resize the window at once.
    const QSize now = described_size(size());
    // growth is the room the window has beyond the shown panel's layout; adding it to the next
    // panel's width keeps the user's extra width, e.g. 100 pixels more stays 100 more.
    const Growth growth = growth_of(now.width(), now.height(), shown);
    controls_.get<QPushButton>(PanelToggle).setText(to_qstring(next.caption));
    set_smallest_size(*this, next.width, main_window().height);
    // A maximised window keeps its size: the song list and the log make the room.
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
        resize(client_size(next.width + growth.width, now.height()));
    }
    lay_out();
}

// Parses the caption, so the caption must stay one that panel_shown_by knows.
PanelState MainWindow::panel() const { return panel_shown_by(to_text(controls_.get<QPushButton>(PanelToggle).text())); }

void MainWindow::lay_out()
{
    const QSize outer = described_size(size());
    const Growth growth = growth_of(outer.width(), outer.height(), panel());
    for (const ControlDescription& c : main_window().controls) {
        place_control(controls_.get<QWidget>(c.id), grown_place(c, growth));
    }
}

void MainWindow::choose_output_place(int entry)
{
    // The entry to show is the one choose_output_entry returns, which may differ from the one
    // picked.
    const int32_t shown = choose_output_entry(state_, entry, run_view_);
    controls_.get<QComboBox>(OutputPathChoice).setCurrentIndex(shown);
}

}  // namespace kevra::ui::qt
