// The Windows window program's settings: a bad settings file is shown in a warning
// box, once, and the defaults hold.

#include "ui/win32/window_settings.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "window_test_support.h"

namespace kevra::ui::win32 {
namespace {

using kevra::testing::AppData;
using kevra::testing::ShownMessage;
using kevra::testing::StubDesktop;

TEST(SettingsForWindow, ABadFileShowsAWarningOnceAndTheDefaultsHold)
{
    struct Case {
        const char* name;
        const char* content;
        std::string source;
        bool told;
    };
    // The unknown key "colour" on the file's second line rejects the whole file, so the source
    // falls back to "auto" even though the first line set it to "form".
    const Case cases[] = {
        {"a good file", "source = form\r\n", "form", false},
        {"a bad file", "source = form\r\ncolour = red\r\n", "auto", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh AppData per case points APPDATA at its own folder, so the kevra.ini written
        // there is the file settings_for_window reads.
        AppData app_data;
        const Text file = app_data.folder.write("Kevra\\kevra.ini", c.content);
        StubDesktop desktop;

        ProgramState state;
        settings_for_window(state, desktop.services());

        EXPECT_EQ(state.settings.source, c.source);
        if (c.told) {
            // ElementsAre demands exactly one message, which checks that the warning is shown only
            // once; its text carries the file path and the line number.
            EXPECT_THAT(desktop.messages,
                        ::testing::ElementsAre(ShownMessage{
                            concat_text("设置文件有误，本次使用默认设置：", file, ":2: unknown key \"colour\""), "提示",
                            MB_ICONWARNING}));
        } else {
            EXPECT_THAT(desktop.messages, ::testing::IsEmpty());
        }
    }
}

}  // namespace
}  // namespace kevra::ui::win32
