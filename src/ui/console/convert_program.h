#pragma once
// The command line's encoding conversion: "kevra-cli convert [--to gbk|utf-8] SOURCE OUTPUT".

#include <vector>

#include "core/text.h"
#include "ui/console/console.h"

namespace kevra::ui::console {

// Runs the conversion for the arguments after "convert" and returns the exit status,
// as the download run's: 0 done, 1 when a file could not be read or written (or the
// output folder made), 2 for bad usage, a source folder that cannot be read or an
// output folder that is the source folder, 130 after Ctrl+C.
int run_convert_program(Console& console, const std::vector<Text>& arguments);

}  // namespace kevra::ui::console
