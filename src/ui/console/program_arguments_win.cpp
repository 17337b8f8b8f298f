/*
 * Splits the process's wide command line into arguments and converts each from UTF-16 to Text,
 * ignoring argc and argv.
 */
#include "ui/console/program_arguments.h"

#include <cwchar>
#include <string_view>

#include <windows.h>
#include <shellapi.h>

#include "core/os_text.h"

namespace kevra::ui::console {

std::vector<Text> program_arguments(int, char**)
{
    std::vector<Text> arguments;
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    // If the split fails, no arguments are returned.
    if (words == nullptr) {
        return arguments;
    }
    // Index 0 is the program's name and is skipped.
    for (int i = 1; i < count; ++i) {
        arguments.push_back(
            utf16_to_text(std::u16string_view(reinterpret_cast<const char16_t*>(words[i]), std::wcslen(words[i]))));
    }
    LocalFree(words);
    return arguments;
}

}  // namespace kevra::ui::console
