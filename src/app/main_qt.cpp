// The Linux window program: the main window and its event loop.

#include <memory>
#include <utility>

#include <QApplication>

#include "run/lyric_source.h"
#include "run/program_state.h"
#include "core/fatal.h"
#include "ui/file_manager.h"
#include "ui/qt/event_hooks.h"
#include "ui/qt/folder_dialog.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_translations.h"
#include "ui/qt/window_settings.h"

int main(int argc, char** argv)
{
    kevra::install_fatal_handlers();
    QApplication application(argc, argv);
    // Before the first message box, which may warn of a bad settings file.
    const std::unique_ptr<QTranslator> qt_translations = kevra::ui::qt::install_qt_translations(QLocale());
    kevra::ui::qt::install_event_hooks();
    // Made before the window and so released after it, when the event loop has ended:
    // the program-wide state outlives every handler that uses it.
    kevra::ProgramState state;
    kevra::ui::LastFolders last_folders = kevra::ui::qt::settings_for_window(state);
    kevra::ui::qt::MainWindow window(state, kevra::ui::qt::choose_folder, kevra::ui::open_in_file_manager,
                                     kevra::lyric_source(state.settings), std::move(last_folders),
                                     kevra::ui::KeptMainWindowState(kevra::ui::settings_file_path()));
    window.show();
    QApplication::exec();
    return 0;
}
