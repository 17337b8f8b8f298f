// The longest event gap of the Qt main window while a run fills its song list from a
// whole library (bench/library_gaps.h). Run it with QT_QPA_PLATFORM=offscreen where no
// display is at hand. Exits with 1 when the goal is missed.

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "library_gaps.h"
#include "ui/qt/event_hooks.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/window_description.h"

namespace {

// The widget that the main window holds for a control of its description.
template <typename Widget>
Widget& window_widget(QWidget& window, kevra::ui::ControlId id)
{
    return *window.findChild<Widget*>(kevra::ui::qt::to_qstring(control(kevra::ui::main_window(), id).name));
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace kevra;
    using ui::ControlId;
    QApplication application(argc, argv);
    ui::qt::install_event_hooks();
    ProgramState state;
    const auto no_folder = [](const ui::FolderRequest&) { return Text(); };
    const auto no_file_manager = [](const Text&) {};
    ui::qt::MainWindow window(state, no_folder, no_file_manager, testing::no_lyrics());
    window.show();
    QApplication::processEvents();
    ui::RunGuard guard;
    ui::LastFolders last_folders;
    ui::qt::WindowRunView view({window_widget<QPlainTextEdit>(window, ControlId::Log),
                                window_widget<QListWidget>(window, ControlId::SongList),
                                window_widget<QProgressBar>(window, ControlId::Progress)},
                               no_folder, no_file_manager, guard, last_folders);
    return bench::print_library_gaps("Qt window", view);
}
