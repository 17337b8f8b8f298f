/*
 * Converts between the program's Text and QString through UTF-8 bytes in both directions.
 */
#include "ui/qt/qt_text.h"

#include "core/os_text.h"

namespace kevra::ui::qt {

QString to_qstring(const Text& text)
{
    return QString::fromStdString(text_to_utf8(text));
}

Text to_text(const QString& text)
{
    return utf8_to_text(text.toStdString());
}

}  // namespace kevra::ui::qt
