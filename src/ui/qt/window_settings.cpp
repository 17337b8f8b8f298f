#include "ui/qt/window_settings.h"

#include <QMessageBox>

#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {

WindowSettings settings_for_window()
{
    return window_settings([](const Text& text, const Text& title) {
        QMessageBox box(QMessageBox::Warning, to_qstring(title), to_qstring(text), QMessageBox::Ok);
        box.exec();
    });
}

}  // namespace kevra::ui::qt
