// The Linux window program's settings: a bad settings file is shown in a real message
// box, once, and the defaults hold.

#include "ui/qt/window_settings.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "config_home.h"
#include "modal_watcher.h"
#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {
namespace {

using kevra::testing::ConfigHome;
using kevra::testing::ModalWatcher;

TEST(SettingsForWindow, ABadFileShowsAWarningOnceAndTheDefaultsHold)
{
    ConfigHome config;
    const Text file = config.folder.write("kevra/kevra.conf", "source = lrclib\nkeyword_site = a b\n");
    int boxes = 0;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalWatcher watcher([&](QWidget& modal) {
        // dynamic_cast to a reference throws std::bad_cast if the modal window is not a
        // QMessageBox, which fails the test.
        auto& box = dynamic_cast<QMessageBox&>(modal);
        ++boxes;
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        // Clicking Ok ends the box's event loop, so settings_for_window can return.
        box.button(QMessageBox::Ok)->click();
    });

    ProgramState state;
    settings_for_window(state);

    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(to_text(text), concat_text("设置文件有误，本次使用默认设置：", file,
                                         ":2: keyword_site takes HOST or HOST:PORT, not a b"));
    EXPECT_EQ(to_text(title), Text("提示"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(state.settings.source, "auto");
    EXPECT_EQ(state.settings.sites.keyword_site, default_settings().sites.keyword_site);
}

TEST(SettingsForWindow, AGoodFileShowsNothing)
{
    ConfigHome config;
    config.folder.write("kevra/kevra.conf", "source = lrclib\n");
    // Closes any modal window so the test cannot hang on one; acted staying false shows that none
    // opened.
    ModalWatcher watcher([](QWidget& modal) { modal.close(); });

    ProgramState state;
    settings_for_window(state);

    EXPECT_FALSE(watcher.acted());
    EXPECT_EQ(state.settings.source, "lrclib");
}

}  // namespace
}  // namespace kevra::ui::qt
