// The main window's folder browsers, answered in the real shell browser: each opens at
// the folder last chosen for its purpose, also after the program is started again,
// since the settings file keeps them.

#include <windows.h>

#include <objbase.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/os_text.h"
#include "support/function_source.h"
#include "ui/win32/desktop_services.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_settings.h"
#include "ui/win32/window_test_support.h"

namespace kevra::testing {
namespace {

using ui::ControlId;

// The test's folders, right under C:\. Under Wine the browser stops short of a start
// folder that the process itself made deeper down (measured: C:\made\songs stops on
// the tree's "/", while C:\windows\system32\drivers\etc, there before, is reached).
// Removed with everything in them when the test ends.
class FoldersOnDriveC {
public:
    FoldersOnDriveC() = default;
    ~FoldersOnDriveC()
    {
        for (const Text& folder : made_) {
            std::filesystem::remove_all(text_to_path(folder));
        }
    }
    FoldersOnDriveC(const FoldersOnDriveC&) = delete;
    FoldersOnDriveC& operator=(const FoldersOnDriveC&) = delete;

    // The folder C:\<name> of this test, made.
    Text make_folder(const Text& name)
    {
        made_.push_back(concat_text("C:\\", name, "-", number_to_text(static_cast<int32_t>(GetCurrentProcessId()))));
        std::filesystem::create_directory(text_to_path(made_.back()));
        return made_.back();
    }

private:
    std::vector<Text> made_;
};

class LastFoldersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }

    // The window program as it starts: the settings file's settings, then the window,
    // with the system's folder browser on the stub desktop.
    std::unique_ptr<ui::win32::MainWindow> start_program()
    {
        ui::LastFolders last_folders = ui::win32::settings_for_window(state, services);
        return std::make_unique<ui::win32::MainWindow>(state, services, testing::no_lyrics(), std::move(last_folders));
    }

    // Presses button; once the browser that opens has selected a tree item whose text
    // holds selected, the path box gets typed and OK is pressed, or, when typed is
    // empty, the browser is cancelled.
    static void press(ui::win32::MainWindow& window, ControlId button, const Text& selected, const Text& typed)
    {
        act_from_message_loop([&] {
            HWND browser = find_folder_browser();
            if (browser == nullptr || (!selected.empty() && find_text(selected_folder(browser), selected) == -1)) {
                return false;
            }
            if (!typed.empty()) {
                type_into_path_box(browser, typed);
            }
            PostMessageW(browser, WM_COMMAND, typed.empty() ? IDCANCEL : IDOK, 0);
            return true;
        });
        click(window.control(button));
    }

    AppData app_data;
    ProgramState state;
    StubDesktop desktop;
    const ui::win32::DesktopServices services = [this] {
        ui::win32::DesktopServices stubs = desktop.services();
        stubs.choose_folder = ui::win32::system_services().choose_folder;
        return stubs;
    }();
};

TEST_F(LastFoldersTest, EachBrowserOpensAtTheLastFolderChosenForItAlsoAfterARestart)
{
    const Text settings_file = app_data.folder.write("Kevra\\kevra.ini", "# Kevra\r\n\r\nsource = lrclib\r\n");
    FoldersOnDriveC folders;
    const Text songs = folders.make_folder("kevra-songs");
    const Text garbled = folders.make_folder("kevra-garbled");
    const Text output_parent = folders.make_folder("kevra-gbk");
    const Text output = concat_text(output_parent, "\\新建");
    std::filesystem::create_directory(text_to_path(output));
    {
        std::unique_ptr<ui::win32::MainWindow> window = start_program();
        // Before anything was chosen for its purpose, a browser opens where it does by itself.
        press(*window, ControlId::ScanButton, {}, songs);
        press(*window, ControlId::ScanButton, "kevra-songs", {});
        EXPECT_THAT(desktop.messages, ::testing::ElementsAre(ShownMessage{
                                          "您选择的路径无效，或者是您没有选择文件夹。", "提示", MB_ICONINFORMATION}))
            << "a cancel ends the run as it always did";
        press(*window, ControlId::ConverterButton1, {}, garbled);
        press(*window, ControlId::ConverterButton2, {}, output);
    }
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              "# Kevra\r\n\r\nsource = lrclib\r\nlast_scan_folder = " + text_to_utf8(songs) +
                  "\r\nlast_convert_source = " + text_to_utf8(garbled) + "\r\nlast_convert_output = " +
                  text_to_utf8(output) + "\r\n");
    std::filesystem::remove(text_to_path(output));

    std::unique_ptr<ui::win32::MainWindow> restarted = start_program();
    press(*restarted, ControlId::ScanButton, "kevra-songs", {});
    press(*restarted, ControlId::ConverterButton1, "kevra-garbled", {});
    press(*restarted, ControlId::ConverterButton2, "kevra-gbk", {});
}

}  // namespace
}  // namespace kevra::testing
