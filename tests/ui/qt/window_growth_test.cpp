// The main window made larger than described, through its real widgets: the song list
// and the log take the room, the buttons and the side panel keep their sizes and their
// distance from the right edge, and the window never gets smaller than described. Its
// size and panel are kept in the settings file from one start to the next.

#include <memory>
#include <string>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "config_home.h"
#include "core/product.h"
#include "main_window_widget.h"
#include "modal_watcher.h"
#include "support/function_source.h"
#include "support/temp_folder.h"
#include "support/window_layout.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/settings_file.h"

namespace kevra::ui::qt {
namespace {

using kevra::testing::ConfigHome;
using kevra::testing::expected_place;
using kevra::testing::kExpectedMainWindow;
using kevra::testing::ModalWatcher;
using kevra::testing::read_whole_file;
using enum ControlId;

// The client area of the described narrow window, and the side panel's width.
constexpr QSize kSmallest{360, 280};
// The side panel's width: showing it widens the smallest window from 360 to 360 + 254 = 614
// pixels, the minimum the tests below expect while the panel is shown.
constexpr int kPanelWidth = 254;

// Turns the described place of id into a QRect, so it can be compared directly with a widget's
// geometry or moved with translated and adjusted.
QRect expected_rect(ControlId id)
{
    const testing::ExpectedPlace& place = expected_place(kExpectedMainWindow, id);
    return {place.left, place.top, place.width, place.height};
}

// Goes by the toggle's caption, which reads "<-" while the panel is shown, rather than by the
// panel widgets' visibility.
bool panel_shown(MainWindow& window)
{
    return to_text(main_window_widget<QPushButton>(window, PanelToggle).text()) == Text("<-");
}

// Checks every control of window against today's places, moved and grown by the room
// the window has beyond its smallest size.
void expect_grown_layout(MainWindow& window)
{
    const bool shown = panel_shown(window);
    // The room beyond the described size, not counting the panel: at 754 wide with the panel
    // shown, 754 - 360 - 254 = 140 pixels.
    const int extra_width = window.width() - kSmallest.width() - (shown ? kPanelWidth : 0);
    const int extra_height = window.height() - kSmallest.height();
    // A negative room would mean the window went below its minimum and every offset checked below
    // would be meaningless, so the check stops here.
    ASSERT_GE(extra_width, 0);
    ASSERT_GE(extra_height, 0);
    // geometry is relative to the parent widget, which is why the converter buttons, children of
    // their group, are compared with unmoved places further down.
    const auto rect = [&](ControlId id) { return main_window_widget<QWidget>(window, id).geometry(); };

    // Buttons: their size, their top, and their distance from the right edge.
    for (ControlId id : {ScanButton, AboutButton, PanelToggle}) {
        SCOPED_TRACE(static_cast<int>(id));
        // Each button keeps its size and top and moves right by exactly the extra width.
        EXPECT_EQ(rect(id), expected_rect(id).translated(extra_width, 0));
    }
    // Only the link's corner is compared, because a label may be wider than described to show its
    // whole text.
    EXPECT_EQ(rect(SiteLink).topLeft(), expected_rect(SiteLink).topLeft() + QPoint(extra_width, 0));

    // The list and the log share the extra height, evenly to a pixel, and both take
    // the extra width; the progress bar sits between them, as wide as the log.
    const QRect list = rect(SongList);
    const QRect progress = rect(Progress);
    const QRect log = rect(Log);
    EXPECT_EQ(list.topLeft(), expected_rect(SongList).topLeft());
    EXPECT_EQ(list.width(), expected_rect(SongList).width() + extra_width);
    // Worked case: with 151 extra pixels of height, the list and the log must gain 75 and 76 in
    // either order, summing to 151 and differing by at most one.
    const int list_gain = list.height() - expected_rect(SongList).height();
    const int log_gain = log.height() - expected_rect(Log).height();
    EXPECT_EQ(list_gain + log_gain, extra_height);
    EXPECT_LE(std::abs(list_gain - log_gain), 1);
    // The progress bar moves down by what the list gained, keeps its height, and widens at its
    // right end only.
    EXPECT_EQ(progress, expected_rect(Progress).translated(0, list_gain).adjusted(0, 0, extra_width, 0));
    EXPECT_EQ(log.topLeft(), expected_rect(Log).topLeft() + QPoint(0, list_gain));
    EXPECT_EQ(log.width(), expected_rect(Log).width() + extra_width);
    EXPECT_EQ(window.height() - (log.y() + log.height()), 8) << "the log ends 8 pixels above the bottom";

    // The panel keeps its distance from the right edge: inside the window when shown,
    // wholly beyond it when hidden. The release notes grow down with the window.
    for (ControlId id : {OutputPathLabel, OutputPathChoice, ConverterGroup, ReleaseNotes}) {
        SCOPED_TRACE(static_cast<int>(id));
        const QRect place = rect(id);
        // Only the release notes take the extra height; the other panel controls keep their
        // described size.
        const int extra = id == ReleaseNotes ? extra_height : 0;
        EXPECT_EQ(place.topLeft(), expected_rect(id).topLeft() + QPoint(extra_width, 0));
        // The label's size is not compared, as a label may grow to fit its text.
        if (id != OutputPathLabel) {
            EXPECT_EQ(place.size(), expected_rect(id).size() + QSize(0, extra));
        }
        // With the panel hidden it lies wholly past the right edge, so both contains and
        // intersects are false; shown, both are true.
        EXPECT_EQ(window.rect().contains(place), shown);
        EXPECT_EQ(window.rect().intersects(place), shown);
    }
    for (ControlId id : {ConverterButton1, ConverterButton2, ConverterButton3}) {
        // These sit in the converter group, so their geometry is relative to it and stays as
        // described while the group moves.
        EXPECT_EQ(rect(id), expected_rect(id)) << "inside the group, which moves them";
    }
}

void maximize(MainWindow& window)
{
    // Maximising goes through the window system and may finish later, so qWaitFor keeps the event
    // loop running until the window is maximised and wider than the 614-pixel wide window; on
    // timeout it gives false and the expectation fails.
    window.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMaximized() && window.width() > kSmallest.width() + kPanelWidth; }));
}

// Each test gets a fresh config and ProgramState; start_program builds the window over the state
// kept in the settings file at settings_file_path().
class WindowGrowthTest : public ::testing::Test {
protected:
    // The window program as it starts: the window in the state the settings file keeps.
    std::unique_ptr<MainWindow> start_program()
    {
        // Stub callbacks: the folder request answers with an empty Text and the other ignores its
        // text; the last argument supplies the kept window state.
        auto window = std::make_unique<MainWindow>(state, [](const FolderRequest&) { return Text(); },
                                                   [](const Text&) {}, testing::no_lyrics(), LastFolders(),
                                                   KeptMainWindowState(settings_file_path()));
        window->show();
        return window;
    }

    void press_toggle(MainWindow& window)
    {
        // A real mouse click through QTest, so the toggle acts as it does for the user.
        QTest::mouseClick(&main_window_widget<QPushButton>(window, PanelToggle), Qt::LeftButton);
    }

    ConfigHome config;
    ProgramState state;
};

TEST_F(WindowGrowthTest, ControlsFollowTheWindowAtEachSize)
{
    struct Row {
        const char* name;
        QSize size;  // empty: maximised
        bool toggle_after;
        // The client width after the toggle; 0: the width before it.
        int toggled_width;
    };
    // Worked widths after the toggle: 360 + 254 = 614 and 500 + 254 = 754; a maximised window
    // cannot widen, so 0 keeps its width and the list and the log give up the room.
    const Row rows[] = {
        {"smallest", kSmallest, false, 0},
        {"larger", {500, 430}, false, 0},
        {"maximised", {}, false, 0},
        {"smallest, panel shown: the window widens by the panel", kSmallest, true, 614},
        {"larger, panel shown: the window widens by the panel", {500, 430}, true, 754},
        {"maximised, panel shown: the list and the log make room", {}, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<MainWindow> window = start_program();
        // An empty size stands for the maximised rows.
        if (row.size.isEmpty()) {
            maximize(*window);
        } else {
            window->resize(row.size);
            EXPECT_EQ(window->size(), row.size);
        }
        // Kept to check that hiding the panel again restores exactly this size.
        const QSize before = window->size();
        expect_grown_layout(*window);
        if (row.toggle_after) {
            press_toggle(*window);
            EXPECT_EQ(window->width(), row.toggled_width == 0 ? before.width() : row.toggled_width);
            EXPECT_EQ(window->height(), before.height());
            expect_grown_layout(*window);
            press_toggle(*window);
            EXPECT_EQ(window->size(), before) << "hidden again, the window is as it was";
            expect_grown_layout(*window);
        }
    }
}

TEST_F(WindowGrowthTest, CannotBeMadeSmallerThanDescribed)
{
    struct Row {
        const char* name;
        bool panel;
        QSize asked;
        QSize given;
    };
    // resize is clamped to minimumSize in each dimension: 100 x 100 gives 360 x 280, while with
    // the panel shown 400 wide becomes 614 and the height 300 is kept.
    const Row rows[] = {
        {"smaller both ways", false, {100, 100}, kSmallest},
        {"narrower only", false, {200, 500}, {360, 500}},
        {"lower only", false, {700, 200}, {700, 280}},
        {"panel shown: not narrower than the wide window", true, {400, 300}, {614, 300}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<MainWindow> window = start_program();
        if (row.panel) {
            press_toggle(*window);
        }
        window->resize(row.asked);
        EXPECT_EQ(window->size(), row.given);
        EXPECT_EQ(window->minimumSize(), QSize(row.panel ? 614 : 360, 280));
        expect_grown_layout(*window);
    }
}

TEST_F(WindowGrowthTest, SizeAndPanelAreKeptAcrossARestart)
{
    // The file's own lines stay in front; the window's keys are appended after them when it
    // closes.
    const std::string before = "# Kevra\n\nsource = lrclib\n";
    const Text settings_file = config.folder.write("kevra/kevra.conf", before);
    {
        const std::unique_ptr<MainWindow> window = start_program();
        window->resize(500, 430);
        press_toggle(*window);
        window->close();
    }
    // Saved sizes are framed: the 754 x 430 client is kept as 760 x 454, six pixels wider and 24
    // higher.
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              before + "window_width = 760\nwindow_height = 454\nwindow_maximized = no\nside_panel = yes\n");
    {
        const std::unique_ptr<MainWindow> window = start_program();
        // Reading back reverses that: the framed 760 x 454 gives the 754 x 430 client.
        EXPECT_EQ(window->size(), QSize(754, 430));
        EXPECT_TRUE(panel_shown(*window));
        expect_grown_layout(*window);
        maximize(*window);
        window->close();
    }
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              before + "window_width = 760\nwindow_height = 454\nwindow_maximized = yes\nside_panel = yes\n")
        << "a maximised window keeps the size it goes back to";
    {
        const std::unique_ptr<MainWindow> window = start_program();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }));
        EXPECT_TRUE(panel_shown(*window));
        expect_grown_layout(*window);
        window->showNormal();
        // Leaving the maximised state brings back the kept 754 x 430 client, again waited for
        // because the window system may apply it later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(754, 430); }));
        press_toggle(*window);
        window->close();
    }
    // With the panel hidden, the 500-pixel client is saved as 500 + 6 = 506.
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              before + "window_width = 506\nwindow_height = 454\nwindow_maximized = no\nside_panel = no\n");
}

TEST_F(WindowGrowthTest, KeptValuesThatDoNotFitAreLeftOut)
{
    struct Row {
        const char* name;
        const char* kept;
        QSize size;
        bool panel;
    };
    // Worked rows: "wide" is not a number, so only the width falls back, to 360, while the framed
    // height 500 gives 500 - 24 = 476; in the last row the framed 400 gives 394, too narrow for
    // the panel, so the wide 614 is used and 304 gives 280.
    const Row rows[] = {
        {"too narrow and too low: the described size", "window_width = 100\nwindow_height = 20\n", kSmallest, false},
        {"no number: the described size", "window_width = wide\nwindow_height = 500\n", {360, 476}, false},
        {"the panel shown in a window too narrow for it: the wide window",
         "window_width = 400\nwindow_height = 304\nside_panel = yes\n", {614, 280}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same file before the next program start reads it.
        config.folder.write("kevra/kevra.conf", row.kept);
        const std::unique_ptr<MainWindow> window = start_program();
        EXPECT_EQ(window->size(), row.size);
        EXPECT_EQ(panel_shown(*window), row.panel);
        expect_grown_layout(*window);
    }
}

TEST_F(WindowGrowthTest, AboutWindowShowsTheProgramsVersionWhole)
{
    const std::unique_ptr<MainWindow> window = start_program();
    Text version;
    bool whole = false;
    // Runs inside the about window's own event loop, which holds up the click on the About button
    // below; it records the named label's text and fit, then clicks the named button.
    ModalWatcher watcher([&](QWidget& about) {
        const auto* label = about.findChild<QLabel*>(to_qstring("透明标签1"));
        version = to_text(label->text());
        // Whole means the label lies inside the window and is at least as wide as its text needs.
        whole = about.rect().contains(label->geometry()) && label->width() >= label->sizeHint().width();
        QTest::mouseClick(about.findChild<QPushButton*>(to_qstring("按钮1")), Qt::LeftButton);
    });
    QTest::mouseClick(&main_window_widget<QPushButton>(*window, AboutButton), Qt::LeftButton);
    // Stops here if no modal window opened, since version and whole would then keep their initial
    // values.
    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(version, concat_text("v", kProductVersion));
    EXPECT_TRUE(whole) << "the label shows the whole version inside the window";
}

}  // namespace
}  // namespace kevra::ui::qt
