#pragma once
// Text enters and leaves Qt as UTF-8, converted by core/os_text.h; nothing else turns
// GBK bytes into a QString.

#include <QString>

#include "core/text.h"

namespace kevra::ui::qt {

QString to_qstring(const Text& text);
Text to_text(const QString& text);

}  // namespace kevra::ui::qt
