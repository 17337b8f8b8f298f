// The main window's folder browsers, answered in the real folder dialog: each opens at
// the folder last chosen for its purpose, also after the program is started again,
// since the settings file keeps them.

#include <filesystem>
#include <memory>
#include <optional>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "config_home.h"
#include "core/os_text.h"
#include "main_window_widget.h"
#include "modal_watcher.h"
#include "support/function_source.h"
#include "support/temp_folder.h"
#include "ui/qt/folder_dialog.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/window_settings.h"

namespace kevra::ui::qt {
namespace {

using kevra::testing::ConfigHome;
using kevra::testing::ModalWatcher;
using kevra::testing::read_whole_file;
using kevra::testing::TempFolder;

// What one press of a button that opens the folder dialog showed.
struct Opened {
    // Where the dialog opened.
    Text at;
    // The message box's text after the dialog, if one came.
    Text message;
};

class LastFoldersTest : public ::testing::Test {
protected:
    // The window program as it starts: the settings file's settings, then the window
    // with the system's folder dialog.
    std::unique_ptr<MainWindow> start_program()
    {
        LastFolders last_folders = settings_for_window(state);
        auto window = std::make_unique<MainWindow>(
            state, choose_folder, [](const Text&) {}, testing::no_lyrics(), std::move(last_folders));
        window->show();
        return window;
    }

    // Presses the button; the dialog that opens takes typed in its path field, or is
    // cancelled when typed is empty.
    static Opened press(MainWindow& window, ControlId button, const Text& typed)
    {
        Opened opened;
        std::optional<ModalWatcher> message_watcher;
        ModalWatcher watcher([&](QWidget& modal) {
            auto& dialog = dynamic_cast<QFileDialog&>(modal);
            opened.at = to_text(dialog.directory().absolutePath());
            if (typed.empty()) {
                message_watcher.emplace([&](QWidget& box) {
                    opened.message = to_text(dynamic_cast<QMessageBox&>(box).text());
                    dynamic_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
                });
                dialog.reject();
                return;
            }
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(to_qstring(typed));
            static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, which QDialog makes public
        });
        QTest::mouseClick(&main_window_widget<QPushButton>(window, button), Qt::LeftButton);
        EXPECT_TRUE(watcher.acted());
        return opened;
    }

    ConfigHome config;
    ProgramState state;
};

TEST_F(LastFoldersTest, EachBrowserOpensAtTheLastFolderChosenForItAlsoAfterARestart)
{
    const Text settings_file = config.folder.write("kevra/kevra.conf", "# Kevra\n\nsource = lrclib\n");
    const TempFolder music;
    const Text songs = music.make_folder("周杰伦");
    const Text garbled = music.make_folder("乱码");
    const Text output = music.make_folder("gbk/new");
    const Text no_folder = "您选择的路径无效，或者是您没有选择文件夹。";
    {
        std::unique_ptr<MainWindow> window = start_program();
        // Where a dialog opens before anything was chosen for its purpose is Qt's choice.
        press(*window, ControlId::ScanButton, songs);
        const Opened second = press(*window, ControlId::ScanButton, {});
        EXPECT_EQ(second.at, songs);
        EXPECT_EQ(second.message, no_folder) << "a cancel ends the run as it always did";
        press(*window, ControlId::ConverterButton1, garbled);
        press(*window, ControlId::ConverterButton2, output);
        EXPECT_EQ(press(*window, ControlId::ConverterButton2, {}).message, Text()) << "the converter's cancel says nothing";
    }
    EXPECT_EQ(read_whole_file(settings_file).bytes,
              "# Kevra\n\nsource = lrclib\nlast_scan_folder = " + text_to_utf8(songs) + "\nlast_convert_source = " +
                  text_to_utf8(garbled) + "\nlast_convert_output = " + text_to_utf8(output) + "\n");
    std::filesystem::remove(text_to_path(output));

    std::unique_ptr<MainWindow> restarted = start_program();
    EXPECT_EQ(press(*restarted, ControlId::ScanButton, {}).at, songs);
    EXPECT_EQ(press(*restarted, ControlId::ConverterButton1, {}).at, garbled);
    EXPECT_EQ(press(*restarted, ControlId::ConverterButton2, {}).at, music.child("gbk"))
        << "the removed output folder's parent";
}

}  // namespace
}  // namespace kevra::ui::qt
