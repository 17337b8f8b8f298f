#pragma once
// The command line's arguments as Text.

#include <vector>

#include "core/text.h"

namespace kevra::ui::console {

// The arguments after the program's name, converted from the system's form (UTF-8 on
// Linux; on Windows the UTF-16 command line, since argv would already have lost what
// the ANSI code page cannot hold).
std::vector<Text> program_arguments(int argc, char** argv);

}  // namespace kevra::ui::console
