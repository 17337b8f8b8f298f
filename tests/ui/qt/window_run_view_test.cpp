// The batch run's view of the main window's log box and progress bar.

#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/qt/qt_text.h"
#include "ui/qt/window_run_view.h"

namespace kevra::ui {
namespace {

class WindowRunViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log.setGeometry(8, 216, 344, 56);
        window.resize(360, 280);
        window.show();
    }

    QWidget window;
    QPlainTextEdit& log = *new QPlainTextEdit(&window);
    QListWidget& songs = *new QListWidget(&window);
    QProgressBar& progress = *new QProgressBar(&window);
    WindowRunView view{log, songs, progress, [](const Text&) { return Text(); }};
};

TEST_F(WindowRunViewTest, LogGetsEachTextAtItsVeryEndWithNothingAdded)
{
    view.append_log("MP3文件夹:");
    view.append_log("/music\r\n");
    log.moveCursor(QTextCursor::Start);  // as a click into the box would
    view.append_log("1:写lrc文件错误！");
    view.append_log("下载完成...\r\n");

    EXPECT_EQ(to_text(log.toPlainText()), Text("MP3文件夹:/music\n1:写lrc文件错误！下载完成...\n"));
}

TEST_F(WindowRunViewTest, LogShowsItsEndAfterEachText)
{
    for (int line = 0; line < 50; ++line) {
        view.append_log("开始下载歌词...\r\n");
        const QScrollBar& scroll = *log.verticalScrollBar();
        ASSERT_EQ(scroll.value(), scroll.maximum()) << "after line " << line;
    }
    EXPECT_GT(log.verticalScrollBar()->maximum(), 0);
}

TEST_F(WindowRunViewTest, ProgressBarTakesTheRunsMaximumAndPosition)
{
    struct Row {
        const char* name;
        int32_t maximum;
        int32_t position;
    };
    for (const Row& row : {Row{"songs", 12, 5}, Row{"no songs", 0, 0}}) {
        SCOPED_TRACE(row.name);
        view.set_progress_maximum(row.maximum);
        view.set_progress_position(row.position);
        EXPECT_EQ(view.progress_position(), row.position);
        EXPECT_EQ(progress.value(), row.position);
        // An empty range would turn the bar into a moving busy indicator.
        EXPECT_LT(progress.minimum(), progress.maximum());
        if (row.maximum > 0) {
            EXPECT_EQ(progress.maximum(), row.maximum);
        }
    }
}

}  // namespace
}  // namespace kevra::ui
