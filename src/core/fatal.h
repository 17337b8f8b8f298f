#pragma once
// Faults that end the program: a bad element number and exhausted memory.

#include <cstdint>
#include <string_view>

namespace kevra {

// Shows what went wrong, a GBK text (an error box on Windows, standard error on
// Linux), and ends the program.
[[noreturn]] void fatal_error(std::string_view what);
// Ends the program for an element number outside 1 to size of a TextArray or a
// ByteSet; kind names the container and unit its elements.
[[noreturn]] void fatal_bad_element(std::string_view kind, std::string_view unit, int32_t number, int32_t size);
// Reports exhausted memory and ends the program without allocating any.
[[noreturn]] void fatal_out_of_memory();
// Makes exhausted memory end the program through fatal_out_of_memory. Every entry
// point calls it.
void install_fatal_handlers();

}  // namespace kevra
