#pragma once
// Ctrl+C during a run: the first press asks the run to stop at once (it abandons the
// lookups in flight and writes no more lyric files; each file it wrote is whole); a
// second press ends the program at once.

namespace kevra::ui::console {

// Installs the handler (SIGINT on Linux, the console control handler on Windows).
void catch_interrupt();
// True once Ctrl+C was pressed.
bool interrupt_requested();

}  // namespace kevra::ui::console
