#pragma once
// The batch run behind the scan button: choose a folder, list its songs, then fetch
// their lyrics.

#include <cstdint>

#include "run/lyric_source.h"
#include "run/program_state.h"
#include "run/run_view.h"

namespace kevra {

// The message, and its box's title, when the folder browser gave no folder; the Win32
// browser says the same of a path typed into it that names no folder.
inline constexpr const char* kNoFolderMessage = "您选择的路径无效，或者是您没有选择文件夹。";
inline constexpr const char* kNoFolderTitle = "提示";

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
// the output place's other lyric files, talking to the window through view. It looks
// up state.settings.jobs songs at once on worker threads (lyrics must be callable from that many
// threads at once), and writes, logs and shows each song on the calling (window's)
// thread in list order, so that files, log, list box and progress bar are the same for
// every number of jobs. While it waits for a lookup, the window handles its events
// (process_events) at least every SongLookups::kSlice. When view.stop_requested()
// turns true it stops at once: the lookups in flight are abandoned, and nothing more
// is written or logged (what was written stays, and no temporary file remains). A call
// made while a run is active returns at once with nothing counted. The list box is
// empty again when it returns.
RunCounts run_folder(RunView& view, ProgramState& state, const Text& folder, const LyricSource& lyrics);

// The folder browser, then run_folder on the chosen folder; an empty choice shows a
// message and ends the run.
void batch_run(RunView& view, ProgramState& state, const LyricSource& lyrics);

}  // namespace kevra
