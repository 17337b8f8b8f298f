// The download run through the real lyric source and the fake LRCLIB over plain http:
// several songs at once give the same files and log as one after another, and one job
// asks the service exactly as the run always has.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "run/batch_run.h"
#include "run/lyric_source.h"
#include "lookup/fake_lrclib.h"
#include "support/recording_view.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"

namespace kevra {
namespace {

using namespace testing;

// Records of songs with a lyric, of instrumental ones, and none for the others.
constexpr const char* kRecords = R"j({"records": [
    {"trackName": "Found 1", "artistName": "Band", "syncedLyrics": "[00:01.00]one"},
    {"trackName": "Found 2", "artistName": "Band", "syncedLyrics": "[00:01.00]two"},
    {"trackName": "Found 3", "artistName": "Band", "plainLyrics": "three"},
    {"trackName": "Found 4", "artistName": "Band", "syncedLyrics": "[00:01.00]four"},
    {"trackName": "Tagless", "artistName": "Band", "syncedLyrics": "[00:01.00]by name"},
    {"trackName": "Tune", "artistName": "Band", "instrumental": true}
]})j";

// Songs of every kind: found, instrumental, not found (with and without a lyric file
// already there), one whose lyric file cannot be written, and one without a tag.
void write_songs(const TempFolder& songs)
{
    for (const char* title : {"Found 1", "Found 2", "Found 3", "Found 4", "Missing 1", "Missing 2", "Kept", "Tune"}) {
        songs.write(concat_text(title, ".mp3"), tagged_song(title, "Band"));
    }
    songs.write("Kept.lrc", "[00:01]mine");
    songs.write("Unwritable.mp3", tagged_song("Found 4", "Band"));
    songs.make_folder("Unwritable.lrc");
    songs.write("Band - Tagless.mp3", "no tag");
}

std::vector<std::string> request_targets()
{
    std::vector<std::string> targets;
    for (const LrclibRequest& request : lrclib_requests()) {
        targets.push_back(request.target);
    }
    return targets;
}

TEST(LrclibRun, EveryNumberOfJobsGivesTheSameRun)
{
    Settings settings = default_settings();
    settings.source = SourceSetting::Lrclib;
    settings.lrclib_url = lrclib_url(lrclib_ports().plain);
    TempFolder songs;
    std::vector<std::string> first_calls;
    std::map<std::string, std::string> first_files;
    for (const int32_t jobs : {1, 4, 16}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        remove_lyric_files(songs);
        write_songs(songs);
        RecordingView view(songs.path());
        setup_lrclib(kRecords);
        ProgramState state;
        state.settings.jobs = jobs;

        const RunCounts counts = run_folder(view, state, songs.path(), lyric_source(settings));

        EXPECT_EQ(counts, (RunCounts{5, 3, 0, 1, 1}));
        const std::map<std::string, std::string> files = folder_contents(songs);
        if (jobs == 1) {
            // The requests of the songs asked one after another in list order, by hand,
            // as the run always asked them.
            const std::vector<std::string> targets = request_targets();
            const LyricSource lyrics = lyric_source(settings);
            setup_lrclib(kRecords);
            for (const std::string& call : view.calls) {
                if (call.starts_with("song ")) {
                    lyrics(song_query(Text(call.substr(5))));
                }
            }
            EXPECT_EQ(targets, request_targets());
            EXPECT_EQ(files.at("Found 3.lrc"), "three");
            EXPECT_EQ(files.at("Band - Tagless.lrc"), "[00:01.00]by name");
            EXPECT_EQ(files.at("Kept.lrc"), "[00:01]mine");
            EXPECT_EQ(files.at("Missing 1.lrc"), "");
            first_calls = view.calls;
            first_files = files;
            continue;
        }
        EXPECT_EQ(files, first_files);
        EXPECT_EQ(view.calls, first_calls);
    }
}

}  // namespace
}  // namespace kevra
