// The real shell folder browser, driven from inside its own modal loop.

#include "ui/win32/folder_dialog.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include "core/os_text_win.h"
#include "support/temp_folder.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

ui::win32::FolderChoice folder_choice(const Text& title, const Text& start_folder, bool new_folder_button = false)
{
    return {title, start_folder, new_folder_button};
}

// The browser's visible buttons other than OK and Cancel: its button for a new folder.
BOOL CALLBACK count_other_buttons(HWND child, LPARAM data)
{
    wchar_t child_class[16] = {};
    GetClassNameW(child, child_class, 16);
    const int id = GetDlgCtrlID(child);
    if (lstrcmpiW(child_class, L"Button") == 0 && IsWindowVisible(child) != FALSE && id != IDOK && id != IDCANCEL) {
        ++*reinterpret_cast<int*>(data);
    }
    return TRUE;
}

class FolderDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }
};

TEST_F(FolderDialogTest, ShowsTheTitleAndReturnsThePreselectedFolder)
{
    // Under Wine the first browser of a process that is to preselect a folder inside
    // the user's profile stops on the profile folder itself (measured); folders
    // elsewhere are preselected every time.
    const Text system_folder = "C:\\windows\\system32";
    struct Case {
        const char* name;
        ui::win32::FolderChoice choice;
        Text shown_title;
        // Part of the selected tree item's text once the start folder is selected.
        Text selected;
        bool new_folder_button;
        int button;
        Text result;
    };
    const Case cases[] = {
        {"default title, cancelled", {}, "请选择一个文件夹", {}, false, IDCANCEL, {}},
        {"drive root keeps its backslash", folder_choice("请选择一个文件夹", "C:\\"), "请选择一个文件夹", "C:", false,
         IDOK, "C:\\"},
        {"start folder taken as it is", folder_choice("请选择MP3所在文件夹", system_folder), "请选择MP3所在文件夹",
         "system32", false, IDOK, system_folder},
        {"cancel gives nothing despite a start folder", folder_choice("请选择一个文件夹", system_folder, true),
         "请选择一个文件夹", {}, true, IDCANCEL, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool title_shown = false;
        int other_buttons = -1;
        act_from_message_loop([&] {
            HWND browser = find_folder_browser();
            if (browser == nullptr ||
                (!test.selected.empty() && find_text(selected_folder(browser), test.selected) == -1)) {
                return false;
            }
            title_shown = shows_text(browser, test.shown_title);
            other_buttons = 0;
            EnumChildWindows(browser, count_other_buttons, reinterpret_cast<LPARAM>(&other_buttons));
            PostMessageW(browser, WM_COMMAND, test.button, 0);
            return true;
        });
        EXPECT_EQ(ui::win32::choose_folder(test.choice), test.result);
        EXPECT_TRUE(title_shown);
        EXPECT_EQ(other_buttons, test.new_folder_button ? 1 : 0) << "the button for a new folder only when asked";
    }
}

// A full path typed or pasted into the path box is taken as it is when it names a
// folder, whatever the tree has selected; a name that is no full path is left to the
// browser; a path that names no folder is refused with a message, and the browser
// stays open until it is cancelled.
TEST_F(FolderDialogTest, TakesAFullPathTypedIntoThePathBox)
{
    const TempFolder temp;
    const Text songs = temp.make_folder("周杰伦 歌曲");
    const Text system_folder = "C:\\windows\\system32";
    struct Case {
        const char* name;
        Text typed;
        // The browser's message box's text, and the browser open after it was closed.
        Text message;
        Text result;
    };
    const Case cases[] = {
        {"a full path", songs, {}, songs},
        {"pasted with Explorer's quotes and a trailing backslash", concat_text(" \"", songs, "\\\" "), {}, songs},
        {"written with slashes", "C:/windows/system32", {}, system_folder},
        {"a drive's root keeps its backslash", "C:\\", {}, "C:\\"},
        {"the name that the browser shows: the tree's selection", "system32", {}, system_folder},
        {"a path that names no folder", concat_text(temp.path(), "\\gone"), "您选择的路径无效，或者是您没有选择文件夹。", {}},
        {"a file is no folder", temp.write("notes.txt", ""), "您选择的路径无效，或者是您没有选择文件夹。", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The steps of the user: type and press OK; read and close the message; cancel.
        int step = 0;
        bool message_shown = false;
        bool open_after_message = false;
        act_from_message_loop([&] {
            HWND browser = find_folder_browser();
            if (step == 0) {
                if (browser == nullptr || find_text(selected_folder(browser), "system32") == -1) {
                    return false;
                }
                type_into_path_box(browser, test.typed);
                PostMessageW(browser, WM_COMMAND, IDOK, 0);
                step = 1;
                return test.message.empty();
            }
            HWND box = find_thread_window("提示");
            if (step == 1) {
                if (box == nullptr) {
                    return false;
                }
                message_shown = shows_text(box, test.message);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                step = 2;
                return false;
            }
            if (box != nullptr || browser == nullptr) {
                return false;
            }
            open_after_message = true;
            PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        EXPECT_EQ(ui::win32::choose_folder(folder_choice("t", system_folder)), test.result);
        EXPECT_EQ(message_shown, !test.message.empty());
        EXPECT_EQ(open_after_message, !test.message.empty());
    }
}

}  // namespace
}  // namespace kevra::testing
