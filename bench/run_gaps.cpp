// The longest time between two passes of process_events on the window's thread while a
// download run looks up 16 songs at once, the same program on Linux and (built for
// Windows) under Wine. Each of the 400 songs' lookups is a real exchange with the
// recording site that takes some 50 ms, and every song gets a lyric file written, so
// the window's thread waits for results, writes files, logs and moves the progress bar
// as in a run of the window. The waiting starts at the call and ends at its return.
// Goal: at most 50 ms. The run is made three times and the worst counts, since a busy
// machine can only make the figure worse.
//
// Usage: run_gaps http://127.0.0.1:PORT (the recording site of tests/sites/).
// Exits with 1 when the goal is missed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "batch/batch_run.h"
#include "core/events.h"
#include "core/os_text.h"
#include "http/http_request.h"

namespace kevra {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMostGapMs = 50;
constexpr int kRuns = 3;
constexpr int kSongs = 400;
constexpr int kJobs = 16;

Clock::time_point last_pass;
double longest_gap_ms = 0;
int passes = 0;

void note_pass()
{
    const Clock::time_point now = Clock::now();
    longest_gap_ms = std::max(longest_gap_ms, std::chrono::duration<double, std::milli>(now - last_pass).count());
    last_pass = now;
    ++passes;
}

// A window that shows nothing and is never closed.
class QuietView : public RunView {
public:
    void append_log(const Text&) override {}
    void add_song(const Text&) override {}
    void clear_songs() override {}
    void set_progress_maximum(int32_t) override {}
    int32_t progress_position() override { return position_; }
    void set_progress_position(int32_t position) override { position_ = position; }
    void show_message(const Text&, const Text&) override {}
    Text choose_folder(const Text&) override { return {}; }
    void open_folder(const Text&) override {}
    bool stop_requested() override { return false; }

private:
    int32_t position_ = 0;
};

// A song whose ID3v1 tag names it "Song N" by "Singer".
std::string tagged_song(int n)
{
    std::string tag = "TAG" + ("Song " + std::to_string(n));
    tag.resize(33, '\0');
    tag += "Singer";
    tag.resize(128, '\0');
    return std::string(4096, '\0') + tag;
}

// The songs' folder, made afresh for each run and removed at the end.
struct SongFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "kevra-run-gaps";

    SongFolder()
    {
        std::filesystem::remove_all(path);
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
    const LyricSource lyrics = [&address](const SongQuery&) {
        Text headers;
        Text response_headers;
        const Text body = http_request_text(address, "", "", headers, "", response_headers);
        return LyricAnswer{.lyric = body, .site_failed = body.empty(), .source = "recording site"};
    };
    set_event_hooks({&note_pass, nullptr});
    double worst_ms = 0;
    int fewest_passes = 0;
    RunCounts counts;
    for (int run = 0; run < kRuns; ++run) {
        const SongFolder songs;
        QuietView view;
        ProgramState state;
        state.jobs = kJobs;
        longest_gap_ms = 0;
        passes = 0;
        last_pass = Clock::now();
        counts = run_folder(view, state, path_to_text(songs.path), lyrics);
        note_pass();
        worst_ms = std::max(worst_ms, longest_gap_ms);
        fewest_passes = run == 0 ? passes : std::min(fewest_passes, passes);
    }
    set_event_hooks({});
    const bool within = worst_ms <= kMostGapMs;
    std::printf("a run of %d songs, %d lookups at once: longest gap %6.1f ms (goal <= %.0f)%s, %d passes or more, "
                "%d lyrics written\n",
                kSongs, kJobs, worst_ms, kMostGapMs, within ? "" : "  MISSED", fewest_passes, counts.written);
    return within && counts.written == kSongs ? 0 : 1;
}
