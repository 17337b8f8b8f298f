/*
 * Holds the two windows' descriptions as constant tables. Each control entry has its id, a name,
 * its kind, position, size, caption and, for three of them, a last field. Each window entry has a
 * title, position, size and its controls. main_window() and about_window() hand out these tables,
 * control() finds a control's entry by id, and output_path_entries() gives the drop-down list's
 * items in the order the main window selects them by index.
 */
#include "ui/window_description.h"

#include <algorithm>
#include <array>

#include "core/fatal.h"

namespace kevra::ui {

namespace {

using enum ControlKind;
using enum ControlId;

constexpr const char* kReleaseNotes =
    "v1.1更新内容：\r\n"
    "·增加lrc输出路径自定义。\r\n"
    "·支持lrc歌词编码转换，解决乱码问题。\r\n"
    "·修复某些细微bug。\r\n"
    "\r\n"
    "获得最新版，请访问官网";

constexpr const char* kAboutText =
    "作者：Kevra 项目组\r\n"
    "网站：http://kevra.example.com/\r\n"
    "\r\n"
    "软件介绍：\r\n"
    "本工具是一款批量下载mp3歌词的工具，界面简洁，功能强大。\r\n"
    "\r\n"
    "即时通讯：暂无\r\n"
    "电子邮件：kevra@example.com\r\n"
    "\r\n"
    "v1.0.1更新内容：\r\n"
    "·修复某些链接上的问题。";

// The about window's version label: "v" and the program's version.
constexpr auto kVersionCaption = [] {
    // The array is one slot longer than kProductVersion; the first slot holds 'v', so the copy
    // starts at the second.
    std::array<char, sizeof(kProductVersion) + 1> caption{'v'};
    std::ranges::copy(kProductVersion, caption.begin() + 1);
    return caption;
}();

// Positions and sizes are description pixels at 96 DPI; the described window scales them to its
// own DPI.
constexpr ControlDescription kMainControls[] = {
    {SongList, "列表框_歌词扫描", ListBox, 8, 8, 248, 176, ""},
    {ScanButton, "按钮1", PushButton, 264, 8, 88, 32, "扫描并下载"},
    {AboutButton, "按钮2", PushButton, 264, 48, 88, 32, "关于/联系"},
    {PanelToggle, "按钮3", PushButton, 328, 88, 24, 72, kNarrowCaption},
    {SiteLink, "透明标签1", LinkLabel, 280, 168, 56, 16, "访问官网"},
    {Progress, "进度条1", ProgressBar, 8, 192, 344, 16, ""},
    {Log, "编辑框1", EditBox, 8, 216, 344, 56, ""},
    {OutputPathLabel, "透明标签2", TransparentLabel, 360, 9, 72, 16, "lrc输出路径:"},
    {OutputPathChoice, "组合框1", DropDownList, 440, 8, 168, 20, "与歌曲同目录"},
    {ConverterGroup, "分组框1", GroupBox, 360, 37, 248, 141, "乱码转换器"},
    {ConverterButton1, "按钮4", PushButton, 8, 16, 232, 32, "①选择原乱码歌词目录", ConverterGroup},
    {ConverterButton2, "按钮5", PushButton, 8, 56, 232, 32, "②选择输出GBK编码歌词目录", ConverterGroup},
    {ConverterButton3, "按钮6", PushButton, 8, 96, 232, 32, "③开始转换编码", ConverterGroup},
    {ReleaseNotes, "编辑框2", EditBox, 360, 192, 248, 80, kReleaseNotes},
};

constexpr ControlDescription kAboutControls[] = {
    {AboutText, "编辑框1", EditBox, 8, 8, 360, 160, kAboutText},
    {AboutClose, "按钮1", PushButton, 8, 176, 128, 32, "确定"},
    {AboutVisit, "按钮2", PushButton, 240, 176, 128, 32, "访问官网"},
    // Eight characters wide (such as "v1.10.12"), its right edge where it always was.
    {AboutVersion, "透明标签1", TransparentLabel, 320, 208, 48, 16, kVersionCaption.data()},
};

// The width is the narrow panel's width, which MainWindow widens by the panel and its growth.
constexpr WindowDescription kMainWindow{"Kevra - 批量歌词下载器", 50, 50, kNarrowWidth, 304, kMainControls};
constexpr WindowDescription kAboutWindow{"关于程序", 50, 50, 380, 251, kAboutControls};

// MainWindow adds these in this order and selects one by the index state_.output_place holds.
constexpr const char* kOutputPathEntries[] = {"与歌曲同目录", "lrc文件夹", "自定义"};

}  // namespace

const WindowDescription& main_window() { return kMainWindow; }
const WindowDescription& about_window() { return kAboutWindow; }

const ControlDescription& control(const WindowDescription& window, ControlId id)
{
    // A linear search that returns the first entry with the id.
    for (const ControlDescription& c : window.controls) {
        if (c.id == id) {
            return c;
        }
    }
    // An id that the window lacks is fatal, not a null result.
    fatal_error("a control that the window does not have was asked for");
}

std::span<const char* const> output_path_entries() { return kOutputPathEntries; }

}  // namespace kevra::ui
