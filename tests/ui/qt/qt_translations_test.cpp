// Qt's own texts, such as its standard buttons, in the language of the locale the
// program starts in, from the translations that Qt installs beside itself.

#include "ui/qt/qt_translations.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ui/qt/qt_text.h"

namespace kevra::ui::qt {
namespace {

Text cancel_button_text()
{
    const QDialogButtonBox box(QDialogButtonBox::Cancel);
    return to_text(box.button(QDialogButtonBox::Cancel)->text());
}

TEST(QtTranslations, StandardButtonsSpeakTheLocalesLanguage)
{
    struct Case {
        const char* name;
        QLocale locale;
        // Qt's translation file for the locale; nullptr: none needed. The test stops
        // at the first one missing.
        const char* file;
        Text cancel;
    };
    const Case cases[] = {
        {"English: Qt's own words", QLocale(QLocale::English, QLocale::UnitedStates), nullptr, "Cancel"},
        {"simplified Chinese", QLocale(QLocale::Chinese, QLocale::China), "qtbase_zh_CN.qm", "取消"},
        {"traditional Chinese", QLocale(QLocale::Chinese, QLocale::Taiwan), "qtbase_zh_TW.qm", "取消"},
    };
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file != nullptr && !QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(c.file))) {
            GTEST_SKIP() << "Qt's translations are not installed (Debian: qt6-translations-l10n)";
        }
        {
            const std::unique_ptr<QTranslator> translations = install_qt_translations(c.locale);
            if (c.file != nullptr) {
                EXPECT_NE(translations, nullptr);
            }
            EXPECT_EQ(cancel_button_text(), c.cancel);
        }
        EXPECT_EQ(cancel_button_text(), Text("Cancel")) << "gone with the translator";
    }
}

}  // namespace
}  // namespace kevra::ui::qt
