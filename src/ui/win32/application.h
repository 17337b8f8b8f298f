#pragma once
// The window program from start to end.

namespace kevra::ui::win32 {

// Shows the main window with the show command that the program was started with, runs
// the message loop until the window has been closed, and returns the exit code.
int run_window_program(int show_command);

}  // namespace kevra::ui::win32
