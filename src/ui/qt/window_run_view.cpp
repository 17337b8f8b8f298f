#include "ui/qt/window_run_view.h"

#include "batch/file_manager.h"

#include <algorithm>
#include <utility>

#include <QMessageBox>
#include <QScrollBar>

#include "ui/qt/qt_text.h"

namespace kevra::ui {

WindowRunView::WindowRunView(QPlainTextEdit& log, QListWidget& songs, QProgressBar& progress,
                             FolderChooser choose_folder)
    : log_(log), songs_(songs), progress_(progress), choose_folder_(std::move(choose_folder))
{
}

void WindowRunView::append_log(const Text& text)
{
    // A click into the box moves its cursor; the text still goes to the very end.
    log_.moveCursor(QTextCursor::End);
    log_.insertPlainText(to_qstring(text));
    QScrollBar& scroll = *log_.verticalScrollBar();
    scroll.setValue(scroll.maximum());
}

void WindowRunView::add_song(const Text& path)
{
    songs_.addItem(to_qstring(path));
}

void WindowRunView::clear_songs()
{
    songs_.clear();
}

void WindowRunView::set_progress_maximum(int32_t maximum)
{
    // Qt draws a bar whose range is empty as a busy indicator that keeps moving; a run
    // without songs is to leave an empty, still bar, as an empty range does elsewhere.
    progress_.setRange(0, std::max(maximum, 1));
}

int32_t WindowRunView::progress_position()
{
    return progress_.value();
}

void WindowRunView::set_progress_position(int32_t position)
{
    progress_.setValue(position);
}

void WindowRunView::show_message(const Text& text, const Text& title, int32_t style)
{
    const QMessageBox::Icon icon =
        style == kMessageStyleInformation ? QMessageBox::Information : QMessageBox::NoIcon;
    QMessageBox box(icon, to_qstring(title), to_qstring(text), QMessageBox::Ok);
    box.exec();
}

Text WindowRunView::choose_folder(const Text& title)
{
    return choose_folder_(title);
}

void WindowRunView::open_folder(const Text& folder)
{
    open_in_file_manager(folder);
}

}  // namespace kevra::ui
