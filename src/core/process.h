#pragma once
// Starting other programs.

#include "core/text.h"

namespace kevra {

// Starts the command line as a new process with a normally shown window. Its first
// word names the program, found in the system's usual search order. Linux splits the
// line into words by the same rules as Windows (see command_line_words) and starts the
// program from that argument vector, never through a shell. With wait false it waits
// at most 1000 ms for the program to become ready for input; with wait true until the
// program ends. True when the process was started.
bool run_program(const Text& command_line, bool wait);

// The words of a command line by the Windows rules: blanks separate words, quotation
// marks group, 2n backslashes before a quotation mark stand for n backslashes and
// 2n+1 for n and a literal quotation mark; other backslashes are literal. A lead byte
// takes the byte after it along, unless that is a blank or a quotation mark, which
// no two-byte character ends in.
TextArray command_line_words(const Text& command_line);
// argument quoted so that command_line_words gives it back as one word.
Text quote_argument(const Text& argument);

}  // namespace kevra
