/*
 * Hands the product page's address, converted to a QString, to the desktop's default URL handler.
 */
#include "ui/qt/product_page.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/qt/qt_text.h"
#include "ui/window_description.h"

namespace kevra::ui::qt {

void open_product_page()
{
    QDesktopServices::openUrl(QUrl(to_qstring(kProductPage)));
}

}  // namespace kevra::ui::qt
