#include "ui/console/console.h"

#include <string>
#include <string_view>

#include <unistd.h>

#include "core/descriptor_posix.h"
#include "core/os_text.h"

namespace kevra::ui::console {

namespace {

int descriptor(ConsoleStream stream)
{
    return stream == ConsoleStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

std::string with_unix_line_ends(std::string text)
{
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) {
        text.erase(at, 1);
        ++at;
    }
    return text;
}

class PosixConsole final : public Console {
public:
    bool is_terminal(ConsoleStream stream) override { return ::isatty(descriptor(stream)) == 1; }

    void write(ConsoleStream stream, const Text& text) override
    {
        // A stream that takes no more (a closed pipe) loses the rest: the run goes on regardless.
        write_all(descriptor(stream), with_unix_line_ends(text_to_utf8(text)));
    }
};

}  // namespace

Console& system_console()
{
    static PosixConsole console;
    return console;
}

}  // namespace kevra::ui::console
