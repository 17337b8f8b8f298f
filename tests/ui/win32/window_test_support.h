#pragma once
// Driving real Win32 windows from tests: a stand-in for the desktop that records what
// the windows ask of it, actions run from inside modal message loops, and the
// geometry and texts of controls as the user sees them.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "run/lyric_source.h"
#include "core/text.h"
#include "support/function_source.h"
#include "support/temp_folder.h"
#include "support/window_layout.h"
#include "ui/win32/described_window.h"
#include "ui/win32/desktop_services.h"
#include "ui/win32/main_window.h"

namespace kevra::testing {

struct ShownMessage {
    Text text;
    Text title;
    int32_t style;
    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// Records every request; the folder browser answers with the queued folders in turn
// (the empty text, a cancel, once they run out), after running during_folder_choice.
class StubDesktop {
public:
    ui::win32::DesktopServices services();

    std::deque<Text> folder_answers;
    std::function<void()> during_folder_choice;

    std::vector<Text> folder_titles;
    std::vector<ShownMessage> messages;
    std::vector<Text> opened_pages;
    // The folders shown in the file manager.
    std::vector<Text> opened_folders;
};


// A main window on the stub desktop whose runs find no lyric.
class MainWindowFixture : public ::testing::Test {
protected:
    HWND control(ui::ControlId id) const { return window.control(id); }

    ProgramState state;
    StubDesktop desktop;
    const ui::win32::DesktopServices services = desktop.services();
    ui::win32::MainWindow window{state, services, testing::no_lyrics()};
};

// Runs action from the thread's message loop, again and again until it returns true;
// the loop may be a modal one that starts after this call.
void act_from_message_loop(std::function<bool()> action);

// A visible top-level window of this thread with that title or class, or null.
HWND find_thread_window(const Text& title);
HWND find_thread_window_of_class(const wchar_t* class_name);

// The shell's folder browser open on this thread, or null; a message box that it
// shows is not it.
HWND find_folder_browser();
// The text of the folder tree's selected item: the browser selects its start folder
// step by step after it has opened.
Text selected_folder(HWND browser);
// Whether a child of window shows text.
bool shows_text(HWND window, const Text& text);
// Types text into the browser's path box, in place of what it held.
void type_into_path_box(HWND browser, const Text& text);

// Points APPDATA, and so the settings file, at a folder of the test's own while it
// lives.
class AppData {
public:
    AppData();
    ~AppData();
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

    TempFolder folder;

private:
    std::optional<std::wstring> old_;
};

// Presses a button the way a mouse click does.
void click(HWND button);

RECT rect_in_parent(HWND control);
SIZE outer_size(HWND window);

// The controls' texts as shown, against the window description, and their places and
// sizes at 96 DPI, against the expected layout; each mismatch reported with the
// control's name.
void expect_described(const ui::win32::DescribedWindow& window, const ui::WindowDescription& description,
                      const ExpectedWindow& expected);

}  // namespace kevra::testing
