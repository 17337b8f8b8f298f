/*
 * Builds a top-level window and its child controls from a WindowDescription and routes their
 * messages. create registers the shared class and makes the window with this object as its
 * creation parameter, so procedure can store it in the window's user data. It then makes one
 * control per description entry, in order, so a control's index in controls_ matches its entry's
 * index and its identifier is kFirstControlId plus that index. lay_out scales places and sizes to
 * the window's DPI and swaps in fonts for it, and runs again on WM_DPICHANGED. on_message turns
 * control notifications into on_control calls and draws labels transparent.
 */
#include "ui/win32/described_window.h"

#include <commctrl.h>

#include "core/fatal.h"
#include "core/os_text_win.h"
#include "ui/win32/dpi.h"
#include "ui/win32/window_text.h"

namespace kevra::ui::win32 {

namespace {

constexpr wchar_t kClassName[] = L"KevraWindow";
// Control identifiers count from here, clear of IDOK and IDCANCEL, which the dialog
// manager sends for Enter and Escape.
constexpr int kFirstControlId = 100;
// A combo box's height includes its dropped list; the closed box takes its height
// from its font.
constexpr int kDroppedListHeight = 160;

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD extended_style;
};

// Maps each kind to its class and styles; create_control adds WS_CHILD and WS_VISIBLE to every
// one.
ControlClass control_class(ControlKind kind)
{
    switch (kind) {
    case ControlKind::ListBox:
        return {WC_LISTBOXW, WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
    case ControlKind::PushButton:
        return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case ControlKind::TransparentLabel:
        return {WC_STATICW, SS_LEFT, 0};
    case ControlKind::LinkLabel:
        return {WC_STATICW, SS_LEFT | SS_NOTIFY, 0};
    case ControlKind::ProgressBar:
        return {PROGRESS_CLASSW, 0, 0};
    case ControlKind::EditBox:
        return {WC_EDITW, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::DropDownList:
        return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case ControlKind::GroupBox:
        return {WC_BUTTONW, BS_GROUPBOX, 0};
    }
    // Reached only for a value outside the listed kinds.
    fatal_error("a control kind without a window class");
}

void register_window_class(WNDPROC procedure)
{
    // Both run once per window made; a second registration fails harmlessly and the
    // class stays as it is.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one passed as the brush is the Win32 way to paint the background
    // in that colour.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kClassName;
    RegisterClassExW(&window_class);
}

}  // namespace

DescribedWindow::DescribedWindow(const WindowDescription& description) : description_(description) {}

DescribedWindow::~DescribedWindow()
{
    if (window_ != nullptr) {
        // The derived window is gone already: messages sent while the window is being
        // destroyed must not reach its handlers.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

HWND DescribedWindow::control(ControlId id) const
{
    // The entry's address minus the start of the array is its index, and the handle sits at the
    // same index in controls_; e.g. the third entry gives index 2.
    return controls_[static_cast<std::size_t>(&ui::control(description_, id) - description_.controls.data())];
}

void DescribedWindow::create(HWND owner)
{
    register_window_class(&DescribedWindow::procedure);
    // Only the main window can be minimised, maximised and resized; a window over an
    // owner stays with it, at its size.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU |
                        (owner == nullptr ? WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME : 0);
    // Passing this as the creation parameter lets procedure bind the object during WM_NCCREATE,
    // before CreateWindowExW returns, so window_ is already set for the controls made below.
    CreateWindowExW(0, kClassName, text_to_wide(description_.title).c_str(), style, description_.left, description_.top,
                    description_.width, description_.height, owner, nullptr, GetModuleHandleW(nullptr), this);
    for (const ControlDescription& control : description_.controls) {
        create_control(control);
    }
    // Layout runs only once every control exists; place_controls skips any earlier call made while
    // the controls are still being created.
    lay_out(window_dpi(window_));
}

void DescribedWindow::create_control(const ControlDescription& description)
{
    const ControlClass control_class = win32::control_class(description.kind);
    // The identifier comes from the count before push_back: the first control gets 100, the second
    // 101.
    const auto id = static_cast<INT_PTR>(kFirstControlId + controls_.size());
    // Controls start at zero size; lay_out gives them their places.
    HWND control = CreateWindowExW(control_class.extended_style, control_class.name, text_to_wide(description.text).c_str(),
                                   WS_CHILD | WS_VISIBLE | control_class.style, 0, 0, 0, 0, window_,
                                   reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
    if (description.kind == ControlKind::EditBox) {
        // The log only ever grows; the default limit of 32767 characters would make
        // it stop taking lines.
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    }
    controls_.push_back(control);
}

void DescribedWindow::fit_size()
{
    // Only the size changes, scaled to dpi_; the window keeps its position and Z order.
    SetWindowPos(window_, nullptr, 0, 0, scale(width(), dpi_), scale(height(), dpi_),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ControlPlace DescribedWindow::place_of(const ControlDescription& control) const
{
    // The described place, in unscaled units.
    return {control.left, control.top, control.width, control.height};
}

void DescribedWindow::place_controls()
{
    // Before create has made them all, there is nothing to place.
    if (controls_.size() != description_.controls.size()) {
        return;
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlDescription& control = description_.controls[i];
        ControlPlace place = place_of(control);
        // A control in a group is placed relative to the group; e.g. a group at 10,20 and a
        // control at 5,15 end at 15,35 before scaling.
        if (control.group) {
            const ControlPlace group = place_of(ui::control(description_, *control.group));
            place.left += group.left;
            place.top += group.top;
        }
        // A drop-down list gets room for its list below the closed box, e.g. 24 + 160 = 184 units.
        const int height = place.height + (control.kind == ControlKind::DropDownList ? kDroppedListHeight : 0);
        SetWindowPos(controls_[i], nullptr, scale(place.left, dpi_), scale(place.top, dpi_), scale(place.width, dpi_),
                     scale(height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void DescribedWindow::lay_out(UINT dpi)
{
    dpi_ = dpi;
    // The old fonts are released only by the move below, after every control has the new ones, so
    // no control is left holding a deleted font.
    auto fonts = std::make_unique<ControlFonts>(dpi);
    fit_size();
    place_controls();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const HFONT font = description_.controls[i].kind == ControlKind::LinkLabel ? fonts->link() : fonts->text();
        // TRUE makes each control redraw in its new font.
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    fonts_ = std::move(fonts);
}

// A linear search over the controls. Null for any handle that is not one of this window's
// controls, such as the zero lparam of a menu command.
const ControlDescription* DescribedWindow::described(HWND control) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] == control) {
            return &description_.controls[i];
        }
    }
    return nullptr;
}

LRESULT DescribedWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        // HIWORD carries the notification code, which on_control receives with the control's
        // described id.
        if (const ControlDescription* control = described(reinterpret_cast<HWND>(lparam))) {
            on_control(control->id, HIWORD(wparam));
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC: {
        const ControlDescription* control = described(reinterpret_cast<HWND>(lparam));
        if (control == nullptr ||
            (control->kind != ControlKind::TransparentLabel && control->kind != ControlKind::LinkLabel)) {
            break;
        }
        SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
        // A transparent background mode with a null brush lets the window's background show
        // through the label.
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    case WM_SETCURSOR: {
        // For WM_SETCURSOR, wparam is the window under the cursor, not lparam.
        const ControlDescription* control = described(reinterpret_cast<HWND>(wparam));
        if (control != nullptr && control->kind == ControlKind::LinkLabel) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        // Only the suggested top-left is used; lay_out sets the size through fit_size at the new
        // DPI, taken from HIWORD(wparam).
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        lay_out(HIWORD(wparam));
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

LRESULT CALLBACK DescribedWindow::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        // Messages that arrive before WM_NCCREATE find no object in the user data and go to
        // DefWindowProcW below.
        auto* self = static_cast<DescribedWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<DescribedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // WM_NCDESTROY is the last message, so the binding is cleared here and window_ set to null;
    // the destructor then does not destroy the window a second time.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return self->on_message(message, wparam, lparam);
}

}  // namespace kevra::ui::win32
