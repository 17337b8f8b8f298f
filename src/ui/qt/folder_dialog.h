#pragma once
// The folder choice: a modal folder picker that returns the chosen folder's full path.

#include "core/text.h"
#include "ui/main_window_rules.h"

namespace kevra::ui::qt {

// Asks the user for a folder under title. Returns the folder's full path without
// surrounding spaces: "/" keeps its separator, any other folder comes without a
// trailing one. Cancelling gives the empty text. With a start folder the picker opens
// there.
Text choose_folder(const Text& title = kDefaultFolderTitle, const Text& start_folder = {});

}  // namespace kevra::ui::qt
