/*
 * Loads the Qt window program's settings and reports a bad settings file in a modal Qt warning
 * box.
 */
#include "ui/qt/window_settings.h"

#include <QMessageBox>

#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {

LastFolders settings_for_window(ProgramState& state)
{
    // The callback shows its box modally and returns only when it is dismissed, so window_settings
    // continues only after the warning.
    return window_settings(state, [](const Text& text, const Text& title) {
        QMessageBox box(QMessageBox::Warning, to_qstring(title), to_qstring(text), QMessageBox::Ok);
        box.exec();
    });
}

}  // namespace kevra::ui::qt
