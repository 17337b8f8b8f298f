// The batch run's view of the main window's log box, song list box and progress bar,
// on the widgets of the real main window.

#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "main_window_widget.h"
#include "support/function_source.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/window_run_view.h"
#include "ui/window_description.h"

namespace kevra::ui::qt {
namespace {

// Members are built in declaration order: the main window first, then references to three of its
// widgets, then the view over them; reordering them would look up widgets before the window
// exists.
class WindowRunViewTest : public ::testing::Test {
protected:
    // Shown, so the widgets have real sizes and the log can scroll.
    void SetUp() override { window.show(); }

    template <typename Widget>
    Widget& get(ControlId id)
    {
        return main_window_widget<Widget>(window, id);
    }

    ProgramState state;
    MainWindow window{state, [](const FolderRequest&) { return Text(); }, [](const Text&) {},
                      testing::no_lyrics()};
    QPlainTextEdit& log = get<QPlainTextEdit>(ControlId::Log);
    QListWidget& songs = get<QListWidget>(ControlId::SongList);
    QProgressBar& progress = get<QProgressBar>(ControlId::Progress);
    RunGuard guard;
    LastFolders last_folders;
    WindowRunView view{{log, songs, progress}, [](const FolderRequest&) { return Text(); }, [](const Text&) {}, guard,
                       last_folders};
};

TEST_F(WindowRunViewTest, LogGetsEachTextAtItsVeryEndWithNothingAdded)
{
    view.append_log("MP3文件夹:");
    view.append_log("/music\r\n");
    // Moves the cursor to the start, so the next texts show they are appended at the end wherever
    // the cursor is.
    log.moveCursor(QTextCursor::Start);  // as a click into the box would
    view.append_log("1:写lrc文件错误！");
    view.append_log("下载完成...\r\n");

    // The "\r\n" line ends become "\n", and the texts join with nothing put between them.
    EXPECT_EQ(to_text(log.toPlainText()), Text("MP3文件夹:/music\n1:写lrc文件错误！下载完成...\n"));
}

TEST_F(WindowRunViewTest, LogShowsItsEndAfterEachText)
{
    // Fifty lines overflow the box, so the scroll bar gets a range, which the last check confirms,
    // and it must sit at its maximum after every line.
    for (int line = 0; line < 50; ++line) {
        view.append_log("开始下载歌词...\r\n");
        const QScrollBar& scroll = *log.verticalScrollBar();
        ASSERT_EQ(scroll.value(), scroll.maximum()) << "after line " << line;
    }
    EXPECT_GT(log.verticalScrollBar()->maximum(), 0);
}

TEST_F(WindowRunViewTest, SongsKeepTheirOrderAndClear)
{
    const std::vector<Text> paths = {"/music/b.mp3", "/music/a.mp3", "/音乐/C.mp3"};
    for (const Text& path : paths) {
        view.add_song(path);
    }
    ASSERT_EQ(songs.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(to_text(songs.item(i)->text()), paths[static_cast<std::size_t>(i)]);
    }
    view.clear_songs();
    EXPECT_EQ(songs.count(), 0);
}

TEST_F(WindowRunViewTest, ProgressBarTakesTheRunsMaximumAndPosition)
{
    struct Row {
        const char* name;
        int32_t maximum;
        int32_t position;
    };
    // The "no songs" row checks that a maximum of 0 still leaves the bar with a range.
    for (const Row& row : {Row{"songs", 12, 5}, Row{"no songs", 0, 0}}) {
        SCOPED_TRACE(row.name);
        view.set_progress_maximum(row.maximum);
        view.set_progress_position(row.position);
        EXPECT_EQ(view.progress_position(), row.position);
        EXPECT_EQ(progress.value(), row.position);
        // An empty range would turn the bar into a moving busy indicator.
        EXPECT_LT(progress.minimum(), progress.maximum());
        // With maximum 0 the bar's own maximum is not compared, only kept above its minimum.
        if (row.maximum > 0) {
            EXPECT_EQ(progress.maximum(), row.maximum);
        }
    }
}

}  // namespace
}  // namespace kevra::ui::qt
