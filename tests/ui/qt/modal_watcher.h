#pragma once
// Acts on a modal window from inside its own event loop, the way a user would answer
// a dialog that blocks the code that opened it.

#include <functional>

#include <QTimer>
#include <QWidget>

namespace kevra::testing {

class ModalWatcher {
public:
    // act runs once, on the next modal window that opens.
    explicit ModalWatcher(std::function<void(QWidget& modal)> act);

    bool acted() const { return acted_; }

private:
    QTimer timer_;
    std::function<void(QWidget&)> act_;
    bool acted_ = false;
};

}  // namespace kevra::testing
