// The encoding converter's buttons ①, ② and ③ on the main window, with the folder
// browser and the message box replaced by stubs, and real folders of lyric files.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events.h"
#include "support/temp_folder.h"
#include "support/utf8.h"
#include "ui/win32/main_window.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/window_test_support.h"
#include "ui/win32/window_text.h"

namespace kevra::testing {
namespace {

using namespace std::string_literals;
using ui::ControlId;
using ui::win32::window_text;

using ConverterButtonsTest = MainWindowFixture;

TEST_F(ConverterButtonsTest, ConvertTheChosenFolders)
{
    const TempFolder source;
    const TempFolder work;
    // The log below reports a.lrc as converted from UTF-16LE, with one character that GBK lacks
    // written as GB18030. b.txt is already ASCII and is copied as it is.
    source.write("a.lrc", "\xFF\xFE\x74\x66\x29\x59\r\0\n\0\x3D\xD8\x00\xDE"s);
    source.write("b.txt", "[ar:x]\r\n");
    const Text output = work.child("gbk");
    // The stub answers the two folder prompts in the order the buttons are clicked: first button
    // 1, then button 2.
    desktop.folder_answers = {source.path(), output};

    // Buttons 1 and 2 only pick the folders. Button 3 converts, and its log repeats both folders,
    // then adds one line per file and the totals.
    click(control(ControlId::ConverterButton1));
    click(control(ControlId::ConverterButton2));
    click(control(ControlId::ConverterButton3));

    EXPECT_EQ(desktop.folder_titles, (std::vector<Text>{"请选择原乱码歌词目录：", "请选择输出GBK编码歌词目录："}));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(window_text(control(ControlId::Log)),
              concat_text("原乱码歌词目录:", source.path(), "\r\n输出GBK编码歌词目录:", output,
                          "\r\n开始转换编码...\r\n转换“a.lrc”：UTF-16LE → GBK，其中1个字符GBK没有，已按GB18030写入。\r\n"
                          "原样复制“b.txt”：已是ASCII编码。\r\n"
                          "转换完成：2个文件，其中转换1个，原样复制1个，无法识别0个。\r\n"));
    EXPECT_EQ(read_whole_file(concat_text(output, "\\a.lrc")).bytes, "晴天\r\n\x94\x39\xFC\x36");
    EXPECT_EQ(read_whole_file(concat_text(output, "\\b.txt")).bytes, "[ar:x]\r\n");
    // Both buttons are usable again once the conversion has finished.
    EXPECT_NE(IsWindowEnabled(control(ControlId::ConverterButton3)), FALSE);
    EXPECT_NE(IsWindowEnabled(control(ControlId::ScanButton)), FALSE);
    EXPECT_EQ(outer_size(window.handle()).cx, 366) << "the window description does not change";
}

TEST_F(ConverterButtonsTest, ConvertSaysWhichFolderIsMissing)
{
    const struct {
        const char* name;
        std::vector<ControlId> chosen;
        const char* message;
    } cases[] = {
        {"neither chosen", {}, "请先按①选择原乱码歌词目录，再按②选择输出GBK编码歌词目录。"},
        {"output not chosen", {ControlId::ConverterButton1}, "请先按②选择输出GBK编码歌词目录。"},
        {"source not chosen", {ControlId::ConverterButton2}, "请先按①选择原乱码歌词目录。"},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folders are cleared before every case, because the clicks of the previous case have
        // set them.
        state.convert_source_folder = Text();
        state.convert_output_folder = Text();
        desktop.messages.clear();
        for (ControlId id : c.chosen) {
            // The stub gets exactly one answer before each click, for the one folder prompt that
            // click opens.
            desktop.folder_answers = {folder.path()};
            click(control(id));
        }
        click(control(ControlId::ConverterButton3));
        // Each case expects exactly one message, with the 提示 title and the information icon.
        EXPECT_EQ(desktop.messages, (std::vector<ShownMessage>{{c.message, "提示", MB_ICONINFORMATION}}));
    }
}

// The window handles its messages after every file: a press of the scan button meanwhile
// starts nothing, and a close stops the conversion after the file in hand.
TEST_F(ConverterButtonsTest, ClosingDuringAConversionStopsItAfterTheFileInHand)
{
    const TempFolder source;
    const TempFolder output;
    for (const char* name : {"a.lrc", "b.lrc", "c.lrc"}) {
        source.write(name, "[00:01]x");
    }
    state.convert_source_folder = source.path();
    state.convert_output_folder = output.path();
    // The event hooks let the window handle its messages between files. set_event_hooks({})
    // removes them again after the click.
    ui::win32::install_event_hooks();
    HWND scan = control(ControlId::ScanButton);
    HWND main = window.handle();
    // Both messages are posted before the click, so they are already queued when the conversion
    // first handles messages after its first file.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(scan), BN_CLICKED), reinterpret_cast<LPARAM>(scan));
    PostMessageW(main, WM_CLOSE, 0, 0);

    click(control(ControlId::ConverterButton3));
    set_event_hooks({});

    EXPECT_TRUE(desktop.folder_titles.empty()) << "the scan press started nothing";
    EXPECT_EQ(IsWindow(main), FALSE);
    // Closing the window leaves the run inactive.
    EXPECT_FALSE(state.run_active);
    // Only one output file was written: the close stopped the conversion after the first file, and
    // the other two were never written.
    EXPECT_EQ(output.names().size(), 1u);
}

}  // namespace
}  // namespace kevra::testing
