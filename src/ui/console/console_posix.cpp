#include "ui/console/console.h"

#include <cerrno>
#include <string>
#include <string_view>

#include <unistd.h>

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

// Writes every byte, going on after a signal interrupted the call; a stream that
// cannot take more (a closed pipe) loses the rest, as the run must go on regardless.
void write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

class PosixConsole final : public Console {
public:
    bool is_terminal(ConsoleStream stream) override { return ::isatty(descriptor(stream)) == 1; }

    void write(ConsoleStream stream, const Text& text) override
    {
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
