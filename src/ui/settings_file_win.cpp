#include "ui/settings_file.h"

#include <cstdlib>
#include <filesystem>

#include "core/os_text.h"

namespace kevra::ui {

const char kSettingsLineEnd[] = "\r\n";

Text settings_file_path()
{
    // The roaming application data folder, as the environment of every Windows session
    // names it; _wgetenv keeps a user name that the ANSI code page lacks.
    const wchar_t* app_data = _wgetenv(L"APPDATA");
    if (app_data == nullptr || *app_data == L'\0') {
        return {};
    }
    return path_to_text(std::filesystem::path(app_data) / "Kevra" / "kevra.ini");
}

}  // namespace kevra::ui
