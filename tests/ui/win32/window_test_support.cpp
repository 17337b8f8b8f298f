/*
 * Implements the helpers declared in the header for driving real windows on the test thread.
 * StubDesktop::services hands back lambdas that record each request in the desktop's fields.
 * act_from_message_loop keeps a single file-scope pending action and fires it from a thread timer,
 * so it can act while a modal dialog's loop is running. The window searches enumerate this
 * thread's windows and stop at the first match. AppData swaps the APPDATA variable for its
 * lifetime, and the geometry helpers compare control rectangles in parent coordinates against an
 * expected layout.
 */
#include "ui/win32/window_test_support.h"

#include <commctrl.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/os_text.h"
#include "core/os_text_win.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {

using ui::win32::window_text;

ui::win32::DesktopServices StubDesktop::services()
{
    // Every lambda captures this, so the StubDesktop must outlive any window or view that holds
    // these services.
    return {
        .choose_folder =
            [this](const ui::FolderRequest& request) {
                folder_titles.push_back(request.title);
                // The hook runs before an answer is taken, so it can inspect the state as it is
                // while the folder choice is in progress.
                if (during_folder_choice) {
                    during_folder_choice();
                }
                if (folder_answers.empty()) {
                    return Text();
                }
                Text answer = folder_answers.front();
                folder_answers.pop_front();
                return answer;
            },
        .show_message = [this](const Text& text, const Text& title,
                               int32_t style) { messages.push_back({text, title, style}); },
        .open_page = [this](const Text& address) { opened_pages.push_back(address); },
        .open_folder = [this](const Text& folder) { opened_folders.push_back(folder); },
    };
}

namespace {

// One file-scope slot: the timer callback has no other way to reach the action.
struct PendingAction {
    std::function<bool()> action;
    UINT_PTR timer = 0;
    // The action may start a modal loop of its own, in which the timer fires again.
    bool running = false;
};

PendingAction pending;

void CALLBACK run_pending_action(HWND, UINT, UINT_PTR, DWORD)
{
    // A modal loop started by the action itself keeps dispatching WM_TIMER, and this check stops
    // the action from re-entering itself.
    if (pending.running || !pending.action) {
        return;
    }
    pending.running = true;
    const bool done = pending.action();
    pending.running = false;
    // The timer keeps firing until the action reports true; only then is it killed and the slot
    // cleared.
    if (done) {
        KillTimer(nullptr, pending.timer);
        pending = {};
    }
}

}  // namespace

void act_from_message_loop(std::function<bool()> action)
{
    pending.action = std::move(action);
    // A timer with no window and ID 0 gets a fresh ID from SetTimer, and any message loop on this
    // thread, modal ones included, dispatches its callback every 20 ms.
    pending.timer = SetTimer(nullptr, 0, 20, run_pending_action);
}

namespace {

// Either the class name or the title is given.
struct WindowSearch {
    const wchar_t* class_name = nullptr;
    Text title;
    HWND found = nullptr;
};

BOOL CALLBACK match_window(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    // Hidden windows are skipped, so a dialog that has been closed but not yet destroyed cannot
    // match.
    if (IsWindowVisible(window) == FALSE) {
        return TRUE;
    }
    wchar_t window_class[256] = {};
    GetClassNameW(window, window_class, 256);
    const bool matches = search.class_name != nullptr ? lstrcmpW(window_class, search.class_name) == 0
                                                      : window_text(window) == search.title;
    if (matches) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND find(WindowSearch search)
{
    // EnumThreadWindows visits only top-level windows of the current thread; found stays null when
    // nothing matches.
    EnumThreadWindows(GetCurrentThreadId(), match_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND find_thread_window(const Text& title) { return find({nullptr, title}); }

HWND find_thread_window_of_class(const wchar_t* class_name) { return find({class_name, Text()}); }

namespace {

BOOL CALLBACK match_browser(HWND window, LPARAM data)
{
    wchar_t window_class[16] = {};
    GetClassNameW(window, window_class, 16);
    // Message boxes share the dialog class #32770, so the browser is told apart by its tree view
    // child.
    if (IsWindowVisible(window) != FALSE && lstrcmpW(window_class, L"#32770") == 0 &&
        FindWindowExW(window, nullptr, WC_TREEVIEWW, nullptr) != nullptr) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

struct ChildSearch {
    Text text;
    bool found = false;
};

BOOL CALLBACK match_child_text(HWND child, LPARAM data)
{
    auto& search = *reinterpret_cast<ChildSearch*>(data);
    search.found = window_text(child) == search.text;
    // Returning FALSE ends the enumeration at the first child whose text equals the one sought.
    return search.found ? FALSE : TRUE;
}

}  // namespace

HWND find_folder_browser()
{
    HWND browser = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), match_browser, reinterpret_cast<LPARAM>(&browser));
    return browser;
}

Text selected_folder(HWND browser)
{
    HWND tree = FindWindowExW(browser, nullptr, WC_TREEVIEWW, nullptr);
    wchar_t text[MAX_PATH] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = TreeView_GetSelection(tree);
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    // With no selection yet, or if the item cannot be read, the result is the empty text.
    if (item.hItem == nullptr || TreeView_GetItem(tree, &item) == FALSE) {
        return {};
    }
    return wide_to_text(text);
}

bool shows_text(HWND window, const Text& text)
{
    ChildSearch search{text};
    EnumChildWindows(window, match_child_text, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void type_into_path_box(HWND browser, const Text& text)
{
    // Sets the text of the first Edit child, replacing what it held.
    ui::win32::set_window_text(FindWindowExW(browser, nullptr, L"Edit", nullptr), text);
}

AppData::AppData()
{
    // old_ stays empty when APPDATA was unset; the destructor then writes "APPDATA=", which
    // removes the variable.
    if (const wchar_t* old = _wgetenv(L"APPDATA")) {
        old_ = old;
    }
    _wputenv((L"APPDATA=" + text_to_path(folder.path()).wstring()).c_str());
}

AppData::~AppData() { _wputenv((L"APPDATA=" + old_.value_or(L"")).c_str()); }

void click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

RECT rect_in_parent(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // The RECT is read as two POINTs, mapped from screen coordinates into the parent's client
    // coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE outer_size(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void expect_described(const ui::win32::DescribedWindow& window, const ui::WindowDescription& description,
                      const ExpectedWindow& expected)
{
    EXPECT_EQ(window_text(window.handle()), Text(description.title));
    // Stops the check if the counts differ, so every control in the description has exactly one
    // expected place.
    ASSERT_EQ(description.controls.size(), expected.places.size());
    for (const ExpectedPlace& place : expected.places) {
        const ui::ControlDescription& control = ui::control(description, place.id);
        SCOPED_TRACE(control.name);
        HWND handle = window.control(place.id);
        EXPECT_EQ(window_text(handle), Text(control.text));
        int32_t left = place.left;
        int32_t top = place.top;
        // Places inside a group are relative to the group: a control at (8, 20) in a group at (10,
        // 100) must sit at (18, 120).
        if (control.group) {
            left += expected_place(expected, *control.group).left;
            top += expected_place(expected, *control.group).top;
        }
        const RECT rect = rect_in_parent(handle);
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(rect.top, top);
        EXPECT_EQ(rect.right - rect.left, place.width);
        // A closed drop-down list takes its height from its font.
        if (control.kind != ui::ControlKind::DropDownList) {
            EXPECT_EQ(rect.bottom - rect.top, place.height);
        }
    }
}

}  // namespace kevra::testing
