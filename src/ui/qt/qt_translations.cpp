#include "ui/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kevra::ui::qt {

std::unique_ptr<QTranslator> install_qt_translations(const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>();
    // qtbase_zh_CN.qm, or the nearest file for the locale's other names (qtbase_zh.qm).
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace kevra::ui::qt
