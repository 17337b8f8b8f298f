// Every Qt test runs inside one QApplication with the program's event hooks, as the
// window program does.

#include <memory>

#include <QApplication>
#include <gtest/gtest.h>

#include "ui/qt/event_hooks.h"

namespace {

class QtApplication : public testing::Environment {
public:
    void SetUp() override
    {
        application_ = std::make_unique<QApplication>(argc_, argv_);
        kevra::ui::qt::install_event_hooks();
    }
    void TearDown() override { application_.reset(); }

private:
    char name_[16] = "ui_qt_tests";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const kQtApplication = testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
