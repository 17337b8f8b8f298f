#pragma once
// Stands in for the desktop's web browser: records the web addresses the program asks
// to open instead of opening them.

#include <vector>

#include <QObject>
#include <QUrl>

#include "core/text.h"

namespace kevra::testing {

class UrlCatcher : public QObject {
    Q_OBJECT

public:
    UrlCatcher();
    ~UrlCatcher() override;

    std::vector<Text> opened;

public Q_SLOTS:
    void open(const QUrl& url);
};

}  // namespace kevra::testing
