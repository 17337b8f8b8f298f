#pragma once
// The batch run behind the scan button: choose a folder, list its songs, then fetch
// their lyrics.

#include <cstdint>

#include "batch/lyric_source.h"
#include "batch/program_state.h"
#include "batch/run_view.h"

namespace kevra {

// How the songs of one run ended.
struct RunCounts {
    int32_t written = 0;          // a lyric was found and written
    int32_t not_found = 0;        // nothing was found; an empty lyric file was written
    int32_t lookup_failures = 0;  // a site did not answer properly; an empty lyric file was written
    int32_t kept = 0;             // no lyric came and the lyric file already there was kept
    int32_t write_failures = 0;   // the lyric file could not be written

    friend bool operator==(const RunCounts&, const RunCounts&) = default;
};

// Lists folder's songs, fetches every song's lyric from lyrics and writes it beside
// the output place's other lyric files, talking to the window through view. Runs on
// the calling (user-interface) thread; when view.stop_requested() turns true it stops
// after the song in hand. A call made while a run is active returns at once with
// nothing counted. The song list and the list box are empty again when it returns.
RunCounts run_folder(RunView& view, ProgramState& state, const Text& folder, const LyricSource& lyrics);

// The folder browser, then run_folder on the chosen folder; an empty choice shows a
// message and ends the run.
void batch_run(RunView& view, ProgramState& state, const LyricSource& lyrics);

}  // namespace kevra
