#pragma once
// The longest event gap of the real main window while a run fills its song list from a
// whole library (bench/song_library.h: 20,000 songs of every format in 2,000 folders,
// scanned with every format and subfolders on). Each window program makes its window,
// installs its event hooks and hands over the window's own run view; the run ends once
// the list is full and the progress bar readied (bench/scan_only_view.h). Each run is
// measured on its own and the best of them counts, as the benchmarks keep their
// fastest runs on a busy machine. Goal: at most 50 ms.

#include <algorithm>
#include <cstdio>

#include "core/os_text.h"
#include "event_gaps.h"
#include "run/batch_run.h"
#include "scan_only_view.h"
#include "song_library.h"
#include "support/function_source.h"

namespace kevra::bench {

inline constexpr int kLibraryGapRuns = 5;

// Runs the scan through window's run view and prints the gaps; the program's exit
// status: 1 when the goal is missed or a run listed fewer than all songs.
inline int print_library_gaps(const char* window_name, RunView& window)
{
    const SongLibrary library;
    ProgramState state;
    state.settings.formats = every_format();
    state.settings.subfolders = true;
    const testing::FunctionSource no_lyrics([](const SongQuery&) { return LyricAnswer(); });
    double best_ms = 0;
    double worst_ms = 0;
    int fewest_passes = 0;
    int32_t fewest_listed = kLibrarySongs;
    for (int run = 0; run < kLibraryGapRuns; ++run) {
        const EventGaps gaps = measure_event_gaps(1, [&] {
            ScanOnlyView view(window);
            run_folder(view, state, path_to_text(library.root), no_lyrics);
            fewest_listed = std::min(fewest_listed, view.songs_added());
        });
        best_ms = run == 0 ? gaps.longest_ms : std::min(best_ms, gaps.longest_ms);
        worst_ms = std::max(worst_ms, gaps.longest_ms);
        fewest_passes = run == 0 ? gaps.fewest_passes : std::min(fewest_passes, gaps.fewest_passes);
    }
    const bool within = best_ms <= kMostEventGapMs;
    std::printf("%s, list of %d songs: longest gap %6.1f ms (goal <= %.0f)%s; worst run %.1f ms, %d passes or more, "
                "%d songs listed or more\n",
                window_name, kLibrarySongs, best_ms, kMostEventGapMs, within ? "" : "  MISSED", worst_ms,
                fewest_passes, fewest_listed);
    return within && fewest_listed == kLibrarySongs ? 0 : 1;
}

}  // namespace kevra::bench
