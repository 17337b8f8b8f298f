#pragma once
// Showing a folder in the system's file manager.

#include "core/text.h"

namespace kevra::ui {

// The command line that opens folder in the file manager. Windows:
// explorer /n,/root,"<folder>\" with exactly one backslash before the closing
// quotation mark. Linux: xdg-open with the folder, followed by its separator, as one
// quoted argument.
Text file_manager_command(const Text& folder);

// Starts the file manager on folder and does not wait for it; when it cannot be
// started nothing happens.
void open_in_file_manager(const Text& folder);

}  // namespace kevra::ui
