#include "ui/qt/window_run_view.h"

#include <algorithm>
#include <utility>

#include <QMessageBox>
#include <QScrollBar>

#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {

WindowRunView::WindowRunView(const Widgets& widgets, FolderChooser choose_folder, FolderOpener open_folder,
                             const RunGuard& guard, LastFolders& last_folders)
    : widgets_(widgets),
      choose_folder_(std::move(choose_folder)),
      open_folder_(std::move(open_folder)),
      guard_(guard),
      last_folders_(last_folders)
{
}

void WindowRunView::append_log(const Text& text)
{
    // A click into the box moves its cursor; the text still goes to the very end.
    widgets_.log.moveCursor(QTextCursor::End);
    widgets_.log.insertPlainText(to_qstring(text));
    QScrollBar& scroll = *widgets_.log.verticalScrollBar();
    scroll.setValue(scroll.maximum());
}

void WindowRunView::add_song(const Text& path)
{
    widgets_.songs.addItem(to_qstring(path));
}

void WindowRunView::clear_songs()
{
    widgets_.songs.clear();
}

void WindowRunView::set_progress_maximum(int32_t maximum)
{
    // Qt draws a bar whose range is empty as a busy indicator that keeps moving; a run
    // without songs is to leave an empty, still bar, as an empty range does elsewhere.
    widgets_.progress.setRange(0, std::max(maximum, 1));
}

int32_t WindowRunView::progress_position()
{
    return widgets_.progress.value();
}

void WindowRunView::set_progress_position(int32_t position)
{
    widgets_.progress.setValue(position);
}

void WindowRunView::show_message(const Text& text, const Text& title)
{
    QMessageBox box(QMessageBox::Information, to_qstring(title), to_qstring(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace kevra::ui::qt
