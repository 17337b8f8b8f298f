#pragma once
// The folder choice: a modal folder picker that returns the chosen folder's full path.

#include "core/text.h"
#include "ui/main_window_rules.h"

namespace kevra::ui::qt {

// Asks the user for a folder under the request's title. Returns the folder's full path
// without surrounding spaces: "/" keeps its separator, any other folder comes without a
// trailing one. Cancelling gives the empty text. With a start folder the picker opens
// there. A path typed into its path field is taken when it names a folder; for one
// that names none, the dialog warns and stays open. The dialog has its own button for
// a new folder, whatever the request says.
Text choose_folder(const FolderRequest& request = {});

}  // namespace kevra::ui::qt
