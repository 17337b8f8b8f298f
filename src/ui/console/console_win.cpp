/*
 * Implements the system console on Windows. Each write looks up the standard handle afresh and
 * sends UTF-16 through WriteConsoleW when the handle is a console window, UTF-8 through WriteFile
 * when it is a file or a pipe, and nothing when the process has no such handle. Line ends are
 * written as given.
 */
#include "ui/console/console.h"

#include <string>

#include <windows.h>

#include "core/os_text.h"

namespace kevra::ui::console {

namespace {

HANDLE handle_of(ConsoleStream stream)
{
    return GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool is_console(HANDLE handle)
{
    DWORD mode = 0;
    // GetConsoleMode fails for a file or pipe handle, so its success marks a console window.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Writes every unit or byte; a stream that cannot take more loses the rest, as the run
// must go on regardless.
void write_console_units(HANDLE handle, const std::u16string& units)
{
    std::size_t done = 0;
    while (done < units.size()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(units.size() - done);
        if (!WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(units.data()) + done, count, &written, nullptr) ||
            written == 0) {
            return;
        }
        done += written;
    }
}

void write_file_bytes(HANDLE handle, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(bytes.size() - done);
        if (!WriteFile(handle, bytes.data() + done, count, &written, nullptr) || written == 0) {
            return;
        }
        done += written;
    }
}

class WindowsConsole final : public Console {
public:
    bool is_terminal(ConsoleStream stream) override { return is_console(handle_of(stream)); }

    void write(ConsoleStream stream, const Text& text) override
    {
        const HANDLE handle = handle_of(stream);
        if (is_console(handle)) {
            write_console_units(handle, text_to_utf16(text));
        } else if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            write_file_bytes(handle, text_to_utf8(text));
        }
    }
};

}  // namespace

Console& system_console()
{
    static WindowsConsole console;
    return console;
}

}  // namespace kevra::ui::console
