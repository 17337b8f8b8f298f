#include "ui/settings_file.h"

#include <cstdlib>
#include <filesystem>

#include "core/os_text.h"

namespace kevra::ui {

const char kSettingsLineEnd[] = "\n";

Text settings_file_path()
{
    // A relative XDG_CONFIG_HOME is ignored, as desktops do: it would name a different
    // folder in every working directory.
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config_home != nullptr && std::filesystem::path(config_home).is_absolute()) {
        folder = config_home;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            return {};
        }
        folder = std::filesystem::path(home) / ".config";
    }
    return path_to_text(folder / "kevra" / "kevra.conf");
}

}  // namespace kevra::ui
