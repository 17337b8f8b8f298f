// The download run through the real lyric source and the fake LRCLIB over plain http:
// several songs at once give the same files and log as one after another, and one job
// asks the service exactly as the run always has.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "run/batch_run.h"
#include "run/lyric_source.h"
#include "run/song_lyric.h"
#include "lookup/fake_lrclib.h"
#include "support/flac_bytes.h"
#include "support/id3_lyric_frames.h"
#include "support/recording_view.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"
#include "support/utf8.h"
#include "support/vorbis_comment_bytes.h"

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
    settings.source = "lrclib";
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

        const RunCounts counts = run_folder(view, state, songs.path(), *lyric_source(settings));

        EXPECT_EQ(counts, (RunCounts{5, 3, 0, 1, 1}));
        const std::map<std::string, std::string> files = folder_contents(songs);
        if (jobs == 1) {
            // The requests of the songs asked one after another in list order, by hand,
            // as the run always asked them.
            const std::vector<std::string> targets = request_targets();
            const std::unique_ptr<LyricSource> lyrics = lyric_source(settings);
            setup_lrclib(kRecords);
            for (const std::string& call : view.calls) {
                if (call.starts_with("song ")) {
                    lyrics->find(song_query(Text(call.substr(5))));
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

// Songs that carry a lyric in their tags: a USLT, a SYLT and a FLAC's LYRICS, each
// UTF-8 in the file; and one that carries none, which LRCLIB knows.
const std::string kOwnWords(utf8_chars(u8"晴天\r\n刮风这天"));
const std::string kTimedWords = "[00:01.00]one\n[00:02.50]two\n";

void write_songs_with_lyrics(const TempFolder& songs)
{
    const auto mp3 = [](const char* title, Frame lyric) {
        return id3v2_tag(4, 0, {text_frame("TIT2", latin1(title)), text_frame("TPE1", latin1("Band")), lyric}) +
               std::string(512, '\0');
    };
    songs.write("own.mp3", mp3("Own", {"USLT", uslt(3, "", kOwnWords)}));
    songs.write("timed.mp3", mp3("Timed", {"SYLT", sylt(3, kMillisecondStamps, "", {{"one", 1000}, {"two", 2500}})}));
    songs.write("flac.flac", flac_song({{kFlacStreamInfo, stream_info(44100, 441000)},
                                       {kFlacVorbisComment,
                                        vorbis_comment({"TITLE=Flac", "ARTIST=Band", "LYRICS=", "UNSYNCEDLYRICS=" + kOwnWords})}}));
    songs.write("none.mp3", tagged_song("Found 1", "Band"));
}

TEST(EmbeddedLyrics, ComeFirstWithoutARequestAndAloneWhenChosen)
{
    const std::string own_line = "歌曲“own”的歌词来自歌曲文件（普通歌词）。\r\n";
    struct Case {
        const char* source;
        // How many requests LRCLIB gets, and what the song without a lyric of its own gets.
        std::size_t requests;
        const char* none_lyric;
        RunCounts counts;
        std::vector<std::string> log_lines;
    };
    const Case cases[] = {
        {"auto", 1, "[00:01.00]one", {4, 0, 0, 0, 0},
         {own_line, "歌曲“timed”的歌词来自歌曲文件（同步歌词）。\r\n", "歌曲“flac”的歌词来自歌曲文件（普通歌词）。\r\n",
          "歌曲“none”的歌词来自LRCLIB（同步歌词）。\r\n"}},
        {"embedded", 0, "", {3, 1, 0, 0, 0}, {own_line, "歌曲“none”没有找到歌词。\r\n"}},
        {"lrclib", 7, "[00:01.00]one", {1, 3, 0, 0, 0}, {"歌曲“own”没有找到歌词。\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const TempFolder songs;
        write_songs_with_lyrics(songs);
        setup_lrclib(kRecords);
        ProgramState state;
        state.settings.formats = every_format();
        Settings settings = default_settings();
        settings.source = c.source;
        settings.lrclib_url = lrclib_url(lrclib_ports().plain);
        RecordingView view(songs.path());

        const RunCounts counts = run_folder(view, state, songs.path(), *lyric_source(settings));

        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(lrclib_requests().size(), c.requests);
        const std::map<std::string, std::string> files = folder_contents(songs);
        EXPECT_EQ(files.at("none.lrc"), c.none_lyric);
        if (c.source != std::string("lrclib")) {
            EXPECT_EQ(files.at("own.lrc"), kOwnWords);
            EXPECT_EQ(files.at("timed.lrc"), kTimedWords);
            EXPECT_EQ(files.at("flac.lrc"), kOwnWords);
        }
        for (const std::string& line : c.log_lines) {
            EXPECT_THAT(view.calls, ::testing::Contains("log " + line));
        }
    }
}

}  // namespace
}  // namespace kevra
