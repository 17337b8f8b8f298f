/*
 * Starts a program on Windows by passing the whole command line, as UTF-16, to CreateProcessW,
 * which finds the program from its first word. It then waits as asked and closes both returned
 * handles.
 */
#include <windows.h>

#include "core/os_text_win.h"
#include "core/process.h"

namespace kevra {

bool run_program(const Text& command_line, bool wait)
{
    // CreateProcessW may write into the command line, so it gets its own copy.
    std::wstring line = text_to_wide(command_line);
    // An empty line names no program, so nothing is started.
    if (line.empty()) {
        return false;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // WaitForInputIdle's result is not checked, so true means only that the process was created.
    if (wait) {
        WaitForSingleObject(process.hProcess, INFINITE);
    } else {
        WaitForInputIdle(process.hProcess, 1000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace kevra
