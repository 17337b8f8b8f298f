#pragma once
// Folders named on the command line.

#include "core/text.h"

namespace kevra::ui::console {

// The folder made absolute, so that the log names it in full and what is made of it
// does not depend on where the program was started: a run creates only the levels
// after a path's first, which for a relative path is a folder of its own.
Text absolute_folder(const Text& folder);

}  // namespace kevra::ui::console
