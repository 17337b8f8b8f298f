#pragma once
// The command-line program: one run over the folder its arguments name.

#include <vector>

#include "core/text.h"
#include "ui/console/command_reference.h"

namespace kevra::ui::console {

// Runs the program for the arguments after its name and returns its exit status.
int run_console_program(const std::vector<Text>& arguments);

}  // namespace kevra::ui::console
