#pragma once
// The program's two output streams, written in the terminal's own encoding.

#include "core/text.h"

namespace kevra::ui::console {

enum class ConsoleStream {
    Output,  // the log
    Error,   // messages about the program itself, and the progress bar
};

class Console {
public:
    virtual ~Console() = default;

    // True when the stream goes to a terminal (a console window on Windows) rather than
    // to a file or a pipe.
    virtual bool is_terminal(ConsoleStream stream) = 0;
    // Writes text with the platform's line ends: "\r\n" becomes "\n" on Linux.
    virtual void write(ConsoleStream stream, const Text& text) = 0;
};

// Standard output and standard error of this process. Linux writes UTF-8. Windows
// writes a console window's text as UTF-16 (WriteConsoleW), which shows every
// character whatever the console's code page, and UTF-8 to a file or a pipe.
Console& system_console();

}  // namespace kevra::ui::console
