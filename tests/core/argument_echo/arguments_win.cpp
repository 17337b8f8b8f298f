#include <windows.h>
#include <shellapi.h>

#include "argument_echo/arguments.h"

// The C runtime's argv is in the ANSI code page and loses characters that it lacks,
// so the arguments are taken from the wide command line by the system's own rules.
std::vector<std::string> utf8_arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(length), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), length, nullptr, nullptr);
        argument.pop_back();
        arguments.push_back(argument);
    }
    LocalFree(wide);
    return arguments;
}
