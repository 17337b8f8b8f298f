// The real shell folder browser, driven from inside its own modal loop.

#include "ui/win32/folder_dialog.h"

#include <commctrl.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "core/os_text_win.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

struct ChildSearch {
    Text text;
    bool found = false;
};

BOOL CALLBACK match_child_text(HWND child, LPARAM data)
{
    auto& search = *reinterpret_cast<ChildSearch*>(data);
    search.found = ui::win32::window_text(child) == search.text;
    return search.found ? FALSE : TRUE;
}

bool shows_text(HWND window, const Text& text)
{
    ChildSearch search{text};
    EnumChildWindows(window, match_child_text, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text of the folder tree's selected item: the browser selects the start folder
// step by step after it has opened.
Text selected_folder(HWND browser)
{
    HWND tree = FindWindowExW(browser, nullptr, WC_TREEVIEWW, nullptr);
    wchar_t text[MAX_PATH] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (item.hItem == nullptr || TreeView_GetItem(tree, &item) == FALSE) {
        return {};
    }
    return wide_to_text(text);
}

ui::win32::FolderChoice folder_choice(const Text& title, const Text& start_folder)
{
    ui::win32::FolderChoice choice;
    choice.title = title;
    choice.start_folder = start_folder;
    return choice;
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
        int button;
        Text result;
    };
    const Case cases[] = {
        {"default title, cancelled", {}, "请选择一个文件夹", {}, IDCANCEL, {}},
        {"drive root keeps its backslash", folder_choice("请选择一个文件夹", "C:\\"), "请选择一个文件夹", "C:", IDOK, "C:\\"},
        {"start folder taken as it is", folder_choice("请选择MP3所在文件夹", system_folder), "请选择MP3所在文件夹",
         "system32", IDOK, system_folder},
        {"cancel gives nothing despite a start folder", folder_choice("请选择一个文件夹", system_folder), "请选择一个文件夹",
         {}, IDCANCEL, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool title_shown = false;
        act_from_message_loop([&] {
            // The browser's caption is the system's own, in the system's language.
            HWND browser = find_thread_window_of_class(L"#32770");
            if (browser == nullptr ||
                (!test.selected.empty() && find_text(selected_folder(browser), test.selected) == -1)) {
                return false;
            }
            title_shown = shows_text(browser, test.shown_title);
            PostMessageW(browser, WM_COMMAND, test.button, 0);
            return true;
        });
        EXPECT_EQ(ui::win32::choose_folder(test.choice), test.result);
        EXPECT_TRUE(title_shown);
    }
}

}  // namespace
}  // namespace kevra::testing
