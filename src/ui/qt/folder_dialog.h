#pragma once
// The folder choice: a modal folder picker that returns the chosen folder's full path.

#include <functional>

#include "core/text.h"

namespace kevra::ui {

// Asks the user for a folder under title. Returns the folder's full path without
// surrounding spaces: "/" keeps its separator, any other folder comes without a
// trailing one. Cancelling gives the empty text. With a start folder the picker opens
// there.
Text choose_folder(const Text& title = "请选择一个文件夹", const Text& start_folder = {});

// How a window asks for a folder: choose_folder in the program, a stand-in in tests.
using FolderChooser = std::function<Text(const Text& title)>;

}  // namespace kevra::ui
