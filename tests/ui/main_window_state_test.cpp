// The main window's size, maximised state and side panel as the settings file keeps
// them: what a file gives back, and what closing the window writes.

#include "ui/main_window_state.h"

#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "ui/settings_file.h"

namespace kevra::ui {
namespace {

using testing::read_whole_file;
using testing::TempFolder;

// Width 366 by height 304, not maximised, panel hidden. The cases also treat this width and height
// as the smallest allowed.
constexpr MainWindowState kDefault{366, 304, false, false};

TEST(MainWindowState, ReadFromTheSettingsFileBadValuesLeftOut)
{
    struct Case {
        const char* name;
        std::string content;
        MainWindowState state;
    };
    // A size below the smallest is raised to it, for example 365 gives 366. A size above 16384, a
    // sign, a unit or a non-number falls back to the default. Each key is judged alone, and a bad
    // last line undoes a good earlier one.
    const Case cases[] = {
        {"nothing kept: the described size, panel hidden", "source = lrclib\n", kDefault},
        {"all four kept", "window_width = 900\nwindow_height = 700\nwindow_maximized = yes\nside_panel = yes\n",
         {900, 700, true, true}},
        {"the smallest size itself", "window_width = 366\nwindow_height = 304\n", kDefault},
        {"a width below the smallest", "window_width = 365\nwindow_height = 500\n", {366, 500, false, false}},
        {"a height below the smallest", "window_width = 500\nwindow_height = 303\n", {500, 304, false, false}},
        {"a negative width", "window_width = -900\n", kDefault},
        {"a width with a sign", "window_width = +900\n", kDefault},
        {"a width with a unit", "window_width = 900px\n", kDefault},
        {"a size in two numbers", "window_width = 900x700\n", kDefault},
        {"a width beyond any screen", "window_width = 16385\n", kDefault},
        {"the largest width taken", "window_width = 16384\n", {16384, 304, false, false}},
        {"a width beyond the number type", "window_width = 99999999999999999999\n", kDefault},
        {"a word for a number", "window_height = tall\n", kDefault},
        {"maximised neither yes nor no", "window_maximized = true\nside_panel = 1\n", kDefault},
        {"the last line of a key counts", "window_width = 800\nwindow_width = 900\n", {900, 304, false, false}},
        {"a bad last line takes back a good earlier one", "side_panel = yes\nside_panel = maybe\n", kDefault},
        {"a commented-out line is no setting", "# window_width = 900\n", kDefault},
        {"blanks, tabs, CR LF and a byte order mark", "\xEF\xBB\xBF  window_width\t=  900 \r\nside_panel=yes\r\n",
         {900, 304, false, true}},
        {"a key that only begins the same is another key", "window_widths = 900\n", kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reads from the text alone; no file is involved.
        EXPECT_EQ(read_main_window_state(c.content), c.state);
    }
}

// The settings file's reader knows the keys and leaves their values to the window: a
// bad one does not make the whole file bad.
TEST(MainWindowState, SettingsFileReaderAcceptsTheKeys)
{
    // "tiny" gives no error here, because read_settings leaves window values to
    // read_main_window_state.
    const SettingsRead read = read_settings(
        "window_width = 900\nwindow_height = tiny\nwindow_maximized = yes\nside_panel = no\nskip_existing = yes\n",
        "kevra.conf");
    EXPECT_EQ(read.error, Text());
    // skip_existing comes after the window keys, so reading it shows the reader went past them.
    EXPECT_TRUE(read.settings.skip_existing) << "the lines after them are read";
    // A key outside the known set still makes the whole file an error.
    EXPECT_NE(read_settings("window_depth = 3\n", "kevra.conf").error, Text()) << "other keys stay unknown";
}

TEST(MainWindowState, RememberedStateIsReadBackAndOtherLinesKeepTheirBytes)
{
    const TempFolder folder;
    const Text file = folder.write("kevra.conf", "# mine\nsource = lrclib\nwindow_width = 400\ncolour = red\n");
    const MainWindowState closed{700, 500, true, false};
    // The existing window_width line is rewritten in place and the other three keys are appended.
    // The comment, source and colour lines keep their bytes.
    KeptMainWindowState(file).remember(closed);
    EXPECT_EQ(read_whole_file(file).bytes,
              "# mine\nsource = lrclib\nwindow_width = 700\ncolour = red\n"
              "window_height = 500\nwindow_maximized = yes\nside_panel = no\n");
    // A fresh KeptMainWindowState reads back the very state that was remembered.
    EXPECT_EQ(KeptMainWindowState(file).at_start(), closed);
}

TEST(MainWindowState, MissingFileGivesTheDefaultAndIsMadeOnClose)
{
    const TempFolder folder;
    // Both kevra.conf and its kevra folder are missing, so remember must make the folder as well
    // as the file.
    const Text file = folder.child("kevra/kevra.conf");
    EXPECT_EQ(KeptMainWindowState(file).at_start(), kDefault);
    KeptMainWindowState(file).remember({620, 400, false, true});
    // The round trip through the newly made file gives back the remembered state.
    EXPECT_EQ(KeptMainWindowState(file).at_start(), (MainWindowState{620, 400, false, true}));
}

}  // namespace
}  // namespace kevra::ui
