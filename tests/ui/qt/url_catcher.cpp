/*
 * While the object lives, its open slot is the handler for the http scheme, so each such address
 * the program opens is appended to opened as Text.
 */
#include "url_catcher.h"

#include <QDesktopServices>

#include "ui/qt/qt_text.h"

namespace kevra::testing {

UrlCatcher::UrlCatcher()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void UrlCatcher::open(const QUrl& url)
{
    opened.push_back(ui::qt::to_text(url.toString()));
}

}  // namespace kevra::testing
