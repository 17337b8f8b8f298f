// The main window's rules that both windows follow: the output path choice, the panel
// toggle and the guards of a run.

#include "ui/main_window_rules.h"

#include <deque>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recording_view.h"

namespace kevra::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One sequence of choices on one program state: each row starts where the one before
// ended.
TEST(OutputPathChoice, KeepsThePlaceAndTheChosenFolder)
{
    struct Row {
        const char* name;
        int32_t entry;
        const char* answer;  // of the folder browser; empty for a cancel
        OutputPlace place;
        const char* custom_folder;
        int32_t shown_entry;
        bool asks_for_folder;
    };
    const Row rows[] = {
        {"lrc folder", 1, "", OutputPlace::LrcSubfolder, "", 1, false},
        {"custom cancelled keeps the lrc folder", 2, "", OutputPlace::LrcSubfolder, "", 1, true},
        {"custom chosen", 2, "D:\\歌词", OutputPlace::Custom, "D:\\歌词", 2, true},
        {"custom chosen again replaces the folder", 2, "E:\\lrc", OutputPlace::Custom, "E:\\lrc", 2, true},
        {"custom cancelled after custom", 2, "", OutputPlace::Custom, "E:\\lrc", 2, true},
        {"beside the songs keeps the custom folder", 0, "", OutputPlace::BesideSongs, "E:\\lrc", 0, false},
        {"custom cancelled after beside", 2, "", OutputPlace::BesideSongs, "E:\\lrc", 0, true},
        {"no entry chosen changes nothing", -1, "", OutputPlace::BesideSongs, "E:\\lrc", 0, false},
        {"an entry the choice does not have changes nothing", 3, "", OutputPlace::BesideSongs, "E:\\lrc", 0, false},
    };
    ProgramState state;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::RecordingView view(row.answer);
        const int32_t shown = choose_output_entry(state, row.entry, view);

        EXPECT_EQ(shown, row.shown_entry);
        EXPECT_EQ(state.output_place, row.place);
        EXPECT_EQ(state.custom_output_folder, Text(row.custom_folder));
        if (row.asks_for_folder) {
            EXPECT_THAT(view.calls, ElementsAre("choose " + Text("请选择输出文件夹：").str()));
            EXPECT_THAT(view.purposes, ElementsAre(FolderPurpose::CustomOutput));
        } else {
            EXPECT_THAT(view.calls, IsEmpty());
        }
    }
}

TEST(PanelToggle, CaptionAndWidthGoTogether)
{
    struct Row {
        const char* caption;
        int32_t shown_width;
        const char* next_caption;
        int32_t next_width;
    };
    const Row rows[] = {
        {"->", 366, "<-", 620},
        {"<-", 620, "->", 366},
        // Only "->" is the narrow window, so anything else narrows it at the next press.
        {"", 620, "->", 366},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        EXPECT_EQ(panel_shown_by(row.caption).width, row.shown_width);
        const PanelState next = panel_toggled_from(row.caption);
        EXPECT_EQ(Text(next.caption), Text(row.next_caption));
        EXPECT_EQ(next.width, row.next_width);
    }
}

// A guard over a state, recording what it did to the scan button.
class RunGuardTest : public ::testing::Test {
protected:
    // Presses the scan button: the run marks the state active and runs during_run.
    bool press_scan(const std::function<void()>& during_run = {})
    {
        return guard.start(
            state, [&](bool enabled) { button.push_back(enabled ? "on" : "off"); },
            [&] {
                ++runs;
                state.run_active = true;
                if (during_run) {
                    during_run();
                }
                state.run_active = false;
            });
    }

    ProgramState state;
    RunGuard guard;
    std::vector<std::string> button;
    int runs = 0;
};

TEST_F(RunGuardTest, ScanRunsWithTheButtonOffMeanwhile)
{
    bool stop_during_run = true;
    EXPECT_FALSE(press_scan([&] { stop_during_run = guard.stop_requested(); }));
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(button, ElementsAre("off", "on"));
    EXPECT_FALSE(stop_during_run);
}

TEST_F(RunGuardTest, SecondPressDuringARunStartsNothing)
{
    bool second_closes = true;
    press_scan([&] { second_closes = press_scan(); });
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(button, ElementsAre("off", "on"));
    EXPECT_FALSE(second_closes);
}

TEST_F(RunGuardTest, CloseDuringARunStopsItAndClosesAfterIt)
{
    bool may_close_during_run = true;
    bool stop_after_close = false;
    const bool close_now = press_scan([&] {
        may_close_during_run = guard.may_close(state);
        stop_after_close = guard.stop_requested();
    });
    EXPECT_FALSE(may_close_during_run);
    EXPECT_TRUE(stop_after_close);
    EXPECT_TRUE(close_now);
}

TEST_F(RunGuardTest, CloseWithoutARunClosesAtOnce)
{
    EXPECT_TRUE(guard.may_close(state));
    EXPECT_FALSE(guard.stop_requested());
    EXPECT_FALSE(press_scan());
}

}  // namespace
}  // namespace kevra::ui
