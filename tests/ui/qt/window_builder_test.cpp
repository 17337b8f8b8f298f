// The windows are built from their description: every control with its exact text,
// position and size, the right kind of widget, and the window's title, place and size.

#include <string>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run/program_state.h"
#include "support/function_source.h"
#include "support/window_layout.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/window_builder.h"
#include "ui/window_description.h"

namespace kevra::ui::qt {
namespace {

// A plain-text box holds its lines separated by "\n" alone.
Text with_newlines(const Text& text)
{
    std::string bytes = text.str();
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) {
        bytes.erase(at, 1);
    }
    return Text(std::move(bytes));
}

template <typename Widget>
Widget* child(QWidget& window, const char* name)
{
    return window.findChild<Widget*>(to_qstring(name));
}

// Checks one control of a built window against its description's kind and text, and
// against its expected place.
void expect_built(QWidget& window, const WindowDescription& description, const testing::ExpectedPlace& place)
{
    const ControlDescription& c = control(description, place.id);
    SCOPED_TRACE(to_qstring(c.name).toStdString());
    QWidget* widget = child<QWidget>(window, c.name);
    ASSERT_NE(widget, nullptr);
    const bool is_label = c.kind == ControlKind::TransparentLabel || c.kind == ControlKind::LinkLabel;
    if (is_label) {
        // A label may grow to the right to show its whole text in the desktop's font.
        EXPECT_EQ(widget->pos(), QPoint(place.left, place.top));
        EXPECT_EQ(widget->height(), place.height);
        EXPECT_GE(widget->width(), place.width);
        EXPECT_GE(widget->width(), widget->sizeHint().width());
    } else {
        EXPECT_EQ(widget->geometry(), QRect(place.left, place.top, place.width, place.height));
    }
    QWidget* expected_parent = c.group ? child<QGroupBox>(window, control(description, *c.group).name) : &window;
    EXPECT_EQ(widget->parentWidget(), expected_parent);
    const Text text(c.text);

    switch (c.kind) {
    case ControlKind::ListBox: {
        auto* list = qobject_cast<QListWidget*>(widget);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->isSortingEnabled());
        EXPECT_EQ(list->count(), 0);
        break;
    }
    case ControlKind::PushButton: {
        auto* button = qobject_cast<QPushButton*>(widget);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(to_text(button->text()), text);
        break;
    }
    case ControlKind::TransparentLabel:
    case ControlKind::LinkLabel: {
        auto* label = qobject_cast<QLabel*>(widget);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(to_text(label->text()), text);
        EXPECT_FALSE(label->autoFillBackground());
        const bool link = c.kind == ControlKind::LinkLabel;
        EXPECT_EQ(label->font().bold(), link);
        EXPECT_EQ(label->font().underline(), link);
        EXPECT_EQ(label->cursor().shape(), link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        break;
    }
    case ControlKind::ProgressBar: {
        auto* progress = qobject_cast<QProgressBar*>(widget);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->value(), 0);
        break;
    }
    case ControlKind::EditBox: {
        auto* edit = qobject_cast<QPlainTextEdit*>(widget);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(to_text(edit->toPlainText()), with_newlines(text));
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        break;
    }
    case ControlKind::DropDownList: {
        auto* choice = qobject_cast<QComboBox*>(widget);
        ASSERT_NE(choice, nullptr);
        EXPECT_FALSE(choice->isEditable());
        ASSERT_EQ(choice->count(), 3);
        EXPECT_EQ(to_text(choice->itemText(0)), Text("与歌曲同目录"));
        EXPECT_EQ(to_text(choice->itemText(1)), Text("lrc文件夹"));
        EXPECT_EQ(to_text(choice->itemText(2)), Text("自定义"));
        EXPECT_EQ(choice->currentIndex(), 0);
        EXPECT_EQ(to_text(choice->currentText()), text);
        break;
    }
    case ControlKind::GroupBox: {
        auto* group = qobject_cast<QGroupBox*>(widget);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(to_text(group->title()), text);
        break;
    }
    }
}

// Both windows, built: the main window as the program makes it, the about window on a
// bare dialog.
class WindowBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { build_window(about, about_window()); }

    ProgramState state;
    MainWindow main{state, [](const FolderRequest&) { return Text(); }, [](const Text&) {},
                    testing::no_lyrics()};
    QDialog about;
};

TEST_F(WindowBuilderTest, BuildsEveryControlOfBothWindowsAsDescribed)
{
    struct Row {
        const char* name;
        QWidget& window;
        const WindowDescription& description;
        const testing::ExpectedWindow& expected;
    };
    for (const Row& row : {Row{"main", main, main_window(), testing::kExpectedMainWindow},
                           Row{"about", about, about_window(), testing::kExpectedAboutWindow}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(to_text(row.window.windowTitle()), Text(row.description.title));
        EXPECT_EQ(row.window.pos(), QPoint(row.expected.left, row.expected.top));
        ASSERT_EQ(row.description.controls.size(), row.expected.places.size());
        for (const testing::ExpectedPlace& place : row.expected.places) {
            expect_built(row.window, row.description, place);
        }
    }
}

// The description's sizes include a window frame; the client area is what remains of
// them, and it holds the controls with an 8-pixel margin.
TEST_F(WindowBuilderTest, GivesTheClientAreaThatTheFramedSizeLeaves)
{
    struct Row {
        const char* name;
        QWidget& window;
        QSize client;
        // The largest size the user can give it.
        QSize largest;
    };
    for (const Row& row : {Row{"main: the user can make it larger", main, {360, 280}, {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}},
                           Row{"about: the user cannot resize it", about, {374, 227}, {374, 227}}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.window.size(), row.client);
        EXPECT_EQ(row.window.minimumSize(), row.client);
        EXPECT_EQ(row.window.maximumSize(), row.largest);
    }
}

}  // namespace
}  // namespace kevra::ui::qt
