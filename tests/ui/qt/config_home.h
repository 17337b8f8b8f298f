#pragma once
// Points XDG_CONFIG_HOME, and so the settings file, at a folder of the test's own
// while it lives.

#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace kevra::testing {

class ConfigHome {
public:
    ConfigHome()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            old_ = old;
            had_old_ = true;
        }
        setenv("XDG_CONFIG_HOME", folder.path().data(), 1);
    }
    ~ConfigHome()
    {
        if (had_old_) {
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    TempFolder folder;

private:
    std::string old_;
    bool had_old_ = false;
};

}  // namespace kevra::testing
