// The longest time between two passes of process_events on the window's thread while a
// download run looks up 16 songs at once, the same program on Linux and (built for
// Windows) under Wine. Each of the 400 songs' lookups is a real exchange with the
// recording site that takes some 50 ms, and every song gets a lyric file written, so
// the window's thread waits for results, writes files, logs and moves the progress bar
// as in a run of the window. The waiting starts at the call and ends at its return
// (bench/event_gaps.h). Goal: at most 50 ms.
//
// Usage: run_gaps http://127.0.0.1:PORT (the recording site of tests/sites/).
// Exits with 1 when the goal is missed.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "run/batch_run.h"
#include "core/os_text.h"
#include "event_gaps.h"
#include "http/http_request.h"
#include "silent_view.h"
#include "support/function_source.h"

namespace kevra {
namespace {

constexpr int kRuns = 3;
constexpr int kSongs = 400;
constexpr int kJobs = 16;

// A song whose ID3v1 tag names it "Song N" by "Singer".
std::string tagged_song(int n)
{
    std::string tag = "TAG" + ("Song " + std::to_string(n));
    tag.resize(33, '\0');
    tag += "Singer";
    tag.resize(128, '\0');
    return std::string(4096, '\0') + tag;
}

// The songs' folder; the first run writes its lyric files and the others replace them.
struct SongFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "kevra-run-gaps";

    SongFolder()
    {
        std::filesystem::create_directories(path);
        for (int n = 0; n < kSongs; ++n) {
            std::ofstream(path / ("song " + std::to_string(n) + ".mp3"), std::ios::binary) << tagged_song(n);
        }
    }
    ~SongFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    using namespace kevra;
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_gaps http://127.0.0.1:PORT\n");
        return 2;
    }
    // Two pieces 25 ms apart: some 50 ms per lookup, and a lyric of 2 KiB.
    const Text address(std::string(argv[1]) + "/drip?pieces=2&size=1024&delay_ms=25");
    const testing::FunctionSource lyrics([&address](const SongQuery&) {
        Text headers;
        Text response_headers;
        const Text body = http_request_text(address, "", "", headers, "", response_headers);
        return LyricAnswer{.lyric = body, .site_failed = body.empty(), .source = "recording site"};
    });
    const SongFolder songs;
    int fewest_written = kSongs;
    const EventGaps gaps = measure_event_gaps(kRuns, [&] {
        SilentView view;
        ProgramState state;
        state.settings.jobs = kJobs;
        fewest_written = std::min(fewest_written, run_folder(view, state, path_to_text(songs.path), lyrics).written);
    });
    const bool within = gaps.longest_ms <= kMostEventGapMs;
    std::printf("a run of %d songs, %d lookups at once: longest gap %6.1f ms (goal <= %.0f)%s, %d passes or more, "
                "%d lyrics written or more\n",
                kSongs, kJobs, gaps.longest_ms, kMostEventGapMs, within ? "" : "  MISSED", gaps.fewest_passes,
                fewest_written);
    return within && fewest_written == kSongs ? 0 : 1;
}
