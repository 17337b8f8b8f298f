// The folder choice, answered in the real folder dialog.

#include <optional>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "modal_watcher.h"
#include "support/temp_folder.h"
#include "ui/qt/folder_dialog.h"
#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {
namespace {

using kevra::testing::ModalWatcher;
using kevra::testing::TempFolder;

TEST(FolderDialog, ReturnsTheChosenFolderOrNothing)
{
    // Each row runs the real folder dialog: the watcher answers it once it shows modally, and the
    // row then checks what it showed and what choose_folder returned.
    const TempFolder temp;
    const Text songs = temp.make_folder("songs");
    const Text chinese = temp.make_folder("周杰伦 歌曲");
    struct Row {
        const char* name;
        const char* title;  // nullptr: the default title
        Text start_folder;
        Text chosen;  // set in the dialog, which is then accepted; empty: cancelled
        Text shown_title;
        Text result;
    };
    // Chosen paths come back without a trailing separator: songs + "/" returns songs. The root "/"
    // is the exception and is returned as it is.
    const Row rows[] = {
        {"a folder", "请选择MP3所在文件夹", {}, songs, "请选择MP3所在文件夹", songs},
        {"the default title", nullptr, {}, songs, "请选择一个文件夹", songs},
        {"a chinese name", "请选择输出文件夹：", {}, chinese, "请选择输出文件夹：", chinese},
        {"given with a trailing separator", "t", {}, concat_text(songs, "/"), "t", songs},
        {"the root keeps its separator", "t", {}, "/", "t", "/"},
        {"opened at the start folder", "t", chinese, chinese, "t", chinese},
        {"cancelled", "t", {}, {}, "t", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Text shown_title;
        Text opened_at;
        // The title and the opening folder are read before setDirectory, which would change what
        // directory() reports.
        ModalWatcher watcher([&](QWidget& modal) {
            auto& dialog = dynamic_cast<QFileDialog&>(modal);
            shown_title = to_text(dialog.windowTitle());
            opened_at = to_text(dialog.directory().absolutePath());
            // An empty chosen means the row cancels, so choose_folder returns the empty Text.
            if (row.chosen.empty()) {
                dialog.reject();
                return;
            }
            dialog.setDirectory(to_qstring(row.chosen));
            static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, which QDialog makes public
        });

        // A row with a nullptr title calls the overload without arguments, so its shown_title
        // checks the default title.
        const Text result = row.title ? choose_folder({row.title, row.start_folder}) : choose_folder();

        // The row stops here if no modal dialog came, since the texts compared below would then
        // still be empty and prove nothing.
        ASSERT_TRUE(watcher.acted());
        EXPECT_EQ(shown_title, row.shown_title);
        EXPECT_EQ(result, row.result);
        // Rows without a start folder do not check where the dialog opened.
        if (!row.start_folder.empty()) {
            EXPECT_EQ(opened_at, row.start_folder);
        }
    }
}

// A path typed or pasted into the dialog's path field is taken when it names a folder;
// one that names none gets the dialog's own warning, and the dialog stays open.
TEST(FolderDialog, TakesAPathTypedIntoItsPathField)
{
    const TempFolder temp;
    const Text start = temp.make_folder("start");
    const Text songs = temp.make_folder("周杰伦 歌曲");
    struct Row {
        const char* name;
        Text typed;
        bool names_a_folder;
        Text result;
    };
    const Row rows[] = {
        {"a full path", songs, true, songs},
        {"with a trailing separator", concat_text(songs, "/"), true, songs},
        {"a folder that does not exist", concat_text(temp.path(), "/gone"), false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Text warning;
        bool open_after_warning = false;
        // This watcher is started only for a path that names no folder. It is emplaced before
        // accept, so it is already watching when accept brings up the warning box.
        std::optional<ModalWatcher> warning_watcher;
        ModalWatcher watcher([&](QWidget& modal) {
            auto& dialog = dynamic_cast<QFileDialog&>(modal);
            // A failed ASSERT_NE here only returns from the lambda; the later watcher.acted()
            // check still runs.
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            field->setText(to_qstring(row.typed));
            if (!row.names_a_folder) {
                warning_watcher.emplace([&](QWidget& box) {
                    warning = to_text(dynamic_cast<QMessageBox&>(box).text());
                    dynamic_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
                });
            }
            static_cast<QDialog&>(dialog).accept();  // QFileDialog::accept, which QDialog makes public
            // After a bad path the warning has been answered and the dialog is still visible.
            // Rejecting it then lets choose_folder return the empty Text instead of leaving the
            // dialog waiting.
            open_after_warning = dialog.isVisible();
            if (open_after_warning) {
                dialog.reject();
            }
        });

        EXPECT_EQ(choose_folder({"t", start}), row.result);

        ASSERT_TRUE(watcher.acted());
        if (row.names_a_folder) {
            EXPECT_FALSE(open_after_warning);
        } else {
            ASSERT_TRUE(warning_watcher->acted());
            // find_text gives -1 when it finds nothing, so the warning must name the missing
            // "gone" folder.
            EXPECT_NE(find_text(warning, "gone"), -1) << warning.str();
            EXPECT_TRUE(open_after_warning);
        }
    }
}

}  // namespace
}  // namespace kevra::ui::qt
