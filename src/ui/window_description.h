#pragma once
// The main window and the about window as data: every control with its name, kind,
// position, size and text. The Qt and the Win32 window builders both read it, so the
// two windows cannot drift apart.

#include <cstdint>
#include <optional>
#include <span>

#include "core/product.h"
#include "core/text.h"

namespace kevra::ui {

enum class ControlKind {
    ListBox,           // unsorted
    PushButton,
    TransparentLabel,  // draws only its text over the window's background
    LinkLabel,         // a transparent label drawn as a link: bold, underlined, hand pointer
    ProgressBar,
    EditBox,           // multi-line, read-only, vertical scroll bar
    DropDownList,
    GroupBox,
};

// What the handlers know a control by.
enum class ControlId {
    SongList,
    ScanButton,
    AboutButton,
    PanelToggle,
    SiteLink,
    Progress,
    Log,
    OutputPathLabel,
    OutputPathChoice,
    ConverterGroup,
    ConverterButton1,
    ConverterButton2,
    ConverterButton3,
    ReleaseNotes,
    AboutText,
    AboutClose,
    AboutVisit,
    AboutVersion,
};

struct ControlDescription {
    ControlId id;
    const char* name;  // the control's name in the window description
    ControlKind kind;
    int32_t left;      // pixels from the client area's corner, or from the group box's
    int32_t top;
    int32_t width;
    int32_t height;
    const char* text;  // GBK; empty for none
    // The group box a control sits in; none for the window itself.
    std::optional<ControlId> group = std::nullopt;
};

// A control's place in description pixels: from the client area's corner, or from its
// group box's corner.
struct ControlPlace {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    friend bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

struct WindowDescription {
    const char* title;
    int32_t left;
    int32_t top;
    int32_t width;   // of the whole window, frame included
    int32_t height;
    std::span<const ControlDescription> controls;
};

const WindowDescription& main_window();
const WindowDescription& about_window();
const ControlDescription& control(const WindowDescription& window, ControlId id);

// The panel toggle's two states: the caption shown and the window width that goes
// with it. The window opens narrow.
inline constexpr const char* kNarrowCaption = "->";
inline constexpr const char* kWideCaption = "<-";
inline constexpr int32_t kNarrowWidth = 366;
inline constexpr int32_t kWideWidth = 620;

// The entries of the output path choice, in order; entry 0 is shown at start.
std::span<const char* const> output_path_entries();

}  // namespace kevra::ui
