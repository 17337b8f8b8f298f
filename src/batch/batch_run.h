#pragma once
// The batch run behind the scan button: choose a folder, list its songs, then fetch
// their lyrics.

#include "batch/program_state.h"
#include "batch/run_view.h"

namespace kevra {

// Runs from start to end on the calling (user-interface) thread, talking to the window
// through view. A call made while a run is active, from a handler running nested
// inside it, returns at once. When view.stop_requested() turns true the run stops at
// its next safe point. The song list and the list box are empty again when a run that
// got a folder returns.
void batch_run(RunView& view, ProgramState& state);

}  // namespace kevra
