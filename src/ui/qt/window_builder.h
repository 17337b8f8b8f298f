#pragma once
// Makes a Qt window from its description: the window's title, place and size, and
// every control as a child widget with its text, position and size.

#include <cstdint>
#include <map>

#include <QSize>
#include <QWidget>

#include "core/fatal.h"
#include "ui/window_description.h"

namespace kevra::ui::qt {

// The widgets made for a window's controls, found by the control's id.
class Controls {
public:
    void add(ControlId id, QWidget& widget) { widgets_[id] = &widget; }

    template <typename Widget>
    Widget& get(ControlId id) const
    {
        const auto found = widgets_.find(id);
        Widget* widget = found == widgets_.end() ? nullptr : dynamic_cast<Widget*>(found->second);
        if (widget == nullptr) {
            fatal_error("the window has no control of that id and kind");
        }
        return *widget;
    }

private:
    std::map<ControlId, QWidget*> widgets_;
};

// Builds the description's controls as children of window, and titles, places and
// sizes the window. Texts that a handler changes later are only set here.
Controls build_window(QWidget& window, const WindowDescription& description);

// Puts a built control at place, in its parent's coordinates; a label may be wider, to
// show its whole text.
void place_control(QWidget& widget, const ControlPlace& place);

// The client area of a window whose outer size in the description's terms, frame
// included, is width x height; and the other way round.
QSize client_size(int32_t width, int32_t height);
QSize described_size(QSize client);

// Lets the user resize the window, down to width x height in the description's terms.
void set_smallest_size(QWidget& window, int32_t width, int32_t height);

}  // namespace kevra::ui::qt
