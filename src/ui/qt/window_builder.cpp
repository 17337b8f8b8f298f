#include "ui/qt/window_builder.h"

#include <algorithm>

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {

namespace {

// The description's window sizes include the frame that a fixed-size window had where
// the layout was drawn: 3 pixels on each side and an 18-pixel caption. The client area
// that leaves (360 x 280 for the narrow main window) holds the controls with the same
// 8-pixel margin on every side, and at 366 it ends before the right column, which
// starts at 360. A Linux window manager draws a frame of its own size around the
// client area, so the client area is what stays the same everywhere.
constexpr int32_t kFrameWidth = 6;
constexpr int32_t kFrameHeight = 24;

// The pixel size of the font the layout was drawn with; every caption fits its
// control at this size whatever font size the desktop prefers. Qt scales it, like
// every other pixel size here, on high-density screens.
constexpr int kFontPixelSize = 12;

QLabel* make_label(const ControlDescription& description, QWidget& parent)
{
    auto* label = new QLabel(to_qstring(description.text), &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* make_link_label(const ControlDescription& description, QWidget& parent)
{
    QLabel* label = make_label(description, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setForegroundRole(QPalette::Link);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// The layout's label widths fit a font whose Latin letters are 6 pixels wide, and the
// desktop's font may draw them wider. A label has no background, so it can grow to the
// right until its whole text shows without covering anything.
void show_whole_text(QLabel& label)
{
    label.resize(std::max(label.width(), label.sizeHint().width()), label.height());
}

QPlainTextEdit* make_edit_box(const ControlDescription& description, QWidget& parent)
{
    auto* edit = new QPlainTextEdit(to_qstring(description.text), &parent);
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

QListWidget* make_list_box(QWidget& parent)
{
    auto* list = new QListWidget(&parent);
    list->setSortingEnabled(false);
    // A run can list thousands of songs; rows of one height keep that cheap.
    list->setUniformItemSizes(true);
    return list;
}

QProgressBar* make_progress_bar(QWidget& parent)
{
    auto* progress = new QProgressBar(&parent);
    progress->setTextVisible(false);
    progress->setValue(0);
    return progress;
}

QComboBox* make_drop_down_list(const ControlDescription& description, QWidget& parent)
{
    auto* choice = new QComboBox(&parent);
    for (const char* entry : output_path_entries()) {
        choice->addItem(to_qstring(entry));
    }
    choice->setCurrentIndex(choice->findText(to_qstring(description.text)));
    return choice;
}

QWidget* make_control(const ControlDescription& description, QWidget& parent)
{
    switch (description.kind) {
    case ControlKind::ListBox:
        return make_list_box(parent);
    case ControlKind::PushButton:
        return new QPushButton(to_qstring(description.text), &parent);
    case ControlKind::TransparentLabel:
        return make_label(description, parent);
    case ControlKind::LinkLabel:
        return make_link_label(description, parent);
    case ControlKind::ProgressBar:
        return make_progress_bar(parent);
    case ControlKind::EditBox:
        return make_edit_box(description, parent);
    case ControlKind::DropDownList:
        return make_drop_down_list(description, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(to_qstring(description.text), &parent);
    }
    fatal_error("a control of an unknown kind was described");
}

}  // namespace

Controls build_window(QWidget& window, const WindowDescription& description)
{
    window.setWindowTitle(to_qstring(description.title));
    QFont font = window.font();
    font.setPixelSize(kFontPixelSize);
    window.setFont(font);
    window.move(description.left, description.top);
    window.setFixedSize(client_size(description.width, description.height));

    Controls controls;
    for (const ControlDescription& c : description.controls) {
        QWidget& parent = c.group ? controls.get<QWidget>(*c.group) : window;
        QWidget* widget = make_control(c, parent);
        widget->setObjectName(to_qstring(c.name));
        place_control(*widget, {c.left, c.top, c.width, c.height});
        controls.add(c.id, *widget);
    }
    return controls;
}

void place_control(QWidget& widget, const ControlPlace& place)
{
    widget.setGeometry(place.left, place.top, place.width, place.height);
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        show_whole_text(*label);
    }
}

QSize client_size(int32_t width, int32_t height) { return {width - kFrameWidth, height - kFrameHeight}; }

QSize described_size(QSize client) { return {client.width() + kFrameWidth, client.height() + kFrameHeight}; }

void set_smallest_size(QWidget& window, int32_t width, int32_t height)
{
    window.setMinimumSize(client_size(width, height));
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace kevra::ui::qt
