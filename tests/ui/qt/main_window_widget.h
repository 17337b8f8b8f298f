#pragma once
// The widget that the main window holds for a control of its description, found by
// the control's name.

#include <QWidget>
#include <gtest/gtest.h>

#include "ui/qt/qt_text.h"
#include "ui/window_description.h"

namespace kevra::ui::qt {

template <typename Widget>
Widget& main_window_widget(QWidget& window, ControlId id)
{
    auto* widget = window.findChild<Widget*>(to_qstring(control(main_window(), id).name));
    EXPECT_NE(widget, nullptr);
    return *widget;
}

}  // namespace kevra::ui::qt
