/*
 * A 5 ms timer, which also fires inside a modal window's own event loop, polls for a visible
 * active modal widget; the first one found stops the timer, sets acted_, then is passed to act_.
 */
#include "modal_watcher.h"

#include <utility>

#include <QApplication>

namespace kevra::testing {

ModalWatcher::ModalWatcher(std::function<void(QWidget& modal)> act) : act_(std::move(act))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        timer_.stop();
        acted_ = true;
        act_(*modal);
    });
    timer_.start(5);
}

}  // namespace kevra::testing
