#pragma once
// Faults that end the program: a bad element number and exhausted memory.

#include <string_view>

namespace kevra {

// Shows what went wrong (an error box on Windows, standard error on Linux) and ends
// the program.
[[noreturn]] void fatal_error(std::string_view what);
// Makes exhausted memory end the program through fatal_error. Every entry point calls it.
void install_fatal_handlers();

}  // namespace kevra
