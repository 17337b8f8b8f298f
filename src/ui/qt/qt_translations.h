#pragma once
// Qt's own texts (the buttons of its message boxes, the folder dialog's labels) in the
// user's language: Qt ships them as translation files of its own, apart from the
// program's.

#include <memory>

#include <QLocale>
#include <QTranslator>

namespace kevra::ui::qt {

// Loads Qt's translations for locale from where Qt keeps them and installs them in the
// running application; they stay in use while the returned translator lives. Null when
// none are installed for locale (English needs none).
std::unique_ptr<QTranslator> install_qt_translations(const QLocale& locale);

}  // namespace kevra::ui::qt
