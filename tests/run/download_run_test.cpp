/*
 * Tests the download half of a run through run_folder, which takes a chosen folder, lists its
 * songs, looks up each one's lyric through the view's lyric source, writes the lyric files and
 * returns RunCounts. The RecordingView is set up with answers per title/singer key (lyric_for,
 * site_fails_for, instrumental, stalls_for). It records the keys it was asked and each call made
 * on it, and tracks most_at_once, which must not exceed the job count. Songs are written into a
 * TempFolder and lyric files read back with read_whole_file. The later tests vary settings.jobs,
 * add answer delays up to longest_delay and stop runs midway, checking that neither changes the
 * log's order nor leaves stray files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/batch_run.h"
#include "core/os_text.h"
#include "support/recording_view.h"
#include "support/song_tags.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace kevra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace testing;

// The calls of a run over the given songs from the download line to the end, after
// the scan's own calls.
std::vector<std::string> download_calls(const std::vector<std::string>& calls)
{
    // The tail from the first download line on, that line included; without one, find returns end
    // and the result is empty.
    const auto from = std::find(calls.begin(), calls.end(), "log " + kDownloadLine);
    return {from, calls.end()};
}

TEST(DownloadRun, WritesEachSongsLyricAndLogsTheRun)
{
    TempFolder songs;
    // A lookup key is the tag's title and singer joined by a slash; b's tag uses non-ASCII bytes,
    // which must reach the key and the lyric file unchanged.
    songs.write("a.mp3", tagged_song("Hey Jude", "The Beatles"));
    songs.write("b.mp3", tagged_song("\xb8\xe8\xb4\xca", "\xd6\xdc"));
    // Only the last extension is replaced: c.b.mp3 gets c.b.lrc and is logged as c.b.
    songs.write("c.b.mp3", tagged_song("Nothing", "Nobody"));
    ProgramState state;
    RecordingView view(songs.path());
    view.lyric_for = {{"Hey Jude/The Beatles", "[00:01]Hey Jude\r\n"}, {"\xb8\xe8\xb4\xca/\xd6\xdc", "\xb8\xe8\n"}};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // Two lyrics found and written, one not found; the other counts stay 0.
    EXPECT_EQ(counts, (RunCounts{2, 1, 0, 0, 0}));
    EXPECT_EQ(read_whole_file(songs.child("a.lrc")).bytes, "[00:01]Hey Jude\r\n");
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "\xb8\xe8\n");
    // A song with no lyric found and no lyric file yet gets an empty one.
    const FileContent nothing = read_whole_file(songs.child("c.b.lrc"));
    EXPECT_TRUE(nothing.exists);
    EXPECT_EQ(nothing.bytes, "");
    EXPECT_THAT(view.asked, ::testing::UnorderedElementsAre("Hey Jude/The Beatles", "\xb8\xe8\xb4\xca/\xd6\xdc",
                                                            "Nothing/Nobody"));
    // Each song logs one line then advances the progress; b's lyric has no time tag and its source
    // line is of the Plain kind, and after the last song come the cleared list, done line,
    // summary, opened folder and progress reset.
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + source_line("a"), "position 1",
                            "log " + source_line("b", LyricKind::Plain), "position 2", "log " + not_found_line("c.b"),
                            "position 3", "clear songs", "log " + kDoneLine, "log " + summary_line(2, 1, 0, 0, 0),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    EXPECT_FALSE(state.run_active);
}

TEST(DownloadRun, AWriteErrorLineHasNoLineBreak)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("A", ""));
    songs.write("b.mp3", tagged_song("B", ""));
    // A folder in the lyric file's place makes its write fail, whoever runs the test.
    songs.make_folder("a.lrc");
    ProgramState state;
    RecordingView view(songs.path());
    // An empty singer leaves the key as the title and a trailing slash.
    view.lyric_for = {{"A/", "la"}, {"B/", "lb"}};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // a's failed write counts only as a write failure; b is still written after it.
    EXPECT_EQ(counts, (RunCounts{1, 0, 0, 0, 1}));
    // The write error line follows a's source line and comes before its progress step.
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + source_line("a", LyricKind::Plain), "log 0" + kWriteErrorLine,
                            "position 1", "log " + source_line("b", LyricKind::Plain), "position 2", "clear songs", "log " + kDoneLine,
                            "log " + summary_line(1, 0, 0, 0, 1),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "lb");
}

TEST(DownloadRun, AnOutputFolderThatCannotBeMadeIsLoggedOnceBeforeTheWriteErrors)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("A", ""));
    songs.write("blocker", "a file, not a folder");
    ProgramState state;
    state.output_place = OutputPlace::Custom;
    // The custom output folder lies under a plain file, so it cannot be made.
    state.custom_output_folder = concat_text(songs.child("blocker"), separator(), "lyrics");
    RecordingView view(songs.path());
    view.lyric_for = {{"A/", "la"}};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    EXPECT_EQ(counts, (RunCounts{.write_failures = 1}));
    const std::string output = with_separator(state.custom_output_folder).str();
    // IsSupersetOf checks only that these lines are among the calls, in any order: the download
    // line, the line naming the folder with a trailing separator, and a write error line.
    EXPECT_THAT(download_calls(view.calls),
                ::testing::IsSupersetOf({"log " + kDownloadLine,
                                         "log 无法创建输出文件夹“" + output + "”，歌词文件无法写入。\r\n",
                                         "log 0" + kWriteErrorLine}));
    // The file in the folder's way is left as it was.
    EXPECT_EQ(read_whole_file(songs.child("blocker")).bytes, "a file, not a folder");
}

TEST(DownloadRun, KeepsALyricWhenNothingIsFound)
{
    TempFolder songs;
    songs.write("kept.mp3", tagged_song("Kept", ""));
    songs.write("kept.lrc", "[00:01]mine");
    songs.write("empty.mp3", tagged_song("Empty", ""));
    songs.write("empty.lrc", "");
    songs.write("new.mp3", tagged_song("New", ""));
    songs.write("new.lrc", "[00:01]old");
    ProgramState state;
    RecordingView view(songs.path());
    view.lyric_for = {{"New/", "[00:01]new"}};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // New is written; Empty, whose file was empty, counts as not found and stays empty; Kept,
    // whose file had a lyric, goes to the fourth count and keeps it.
    EXPECT_EQ(counts, (RunCounts{1, 1, 0, 1, 0}));
    EXPECT_EQ(read_whole_file(songs.child("kept.lrc")).bytes, "[00:01]mine");
    EXPECT_EQ(read_whole_file(songs.child("empty.lrc")).bytes, "");
    EXPECT_EQ(read_whole_file(songs.child("new.lrc")).bytes, "[00:01]new");
}

TEST(DownloadRun, AFailedLookupIsLoggedAndCountedApart)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("Failed", ""));
    songs.write("b.mp3", tagged_song("FailedKept", ""));
    songs.write("b.lrc", "[00:01]mine");
    songs.write("c.mp3", tagged_song("Found", ""));
    ProgramState state;
    RecordingView view(songs.path());
    view.lyric_for = {{"Found/", "[00:01]found"}};
    view.site_fails_for = {"Failed/", "FailedKept/"};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // A failed lookup counts apart from not found: a, which had no lyric file, goes to the third
    // count and gets an empty file, while b's failure with an existing lyric goes to the fourth
    // count and its file is kept.
    EXPECT_EQ(counts, (RunCounts{1, 0, 1, 1, 0}));
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + lookup_failure_line("a"), "position 1",
                            "log " + lookup_failure_line("b"), "position 2", "log " + source_line("c"), "position 3",
                            "clear songs",
                            "log " + kDoneLine, "log " + summary_line(1, 0, 1, 1, 0),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    const FileContent failed = read_whole_file(songs.child("a.lrc"));
    EXPECT_TRUE(failed.exists);
    EXPECT_EQ(failed.bytes, "");
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "[00:01]mine");
}

TEST(DownloadRun, NamesTheSourceOfEachLyricAndTellsOfInstrumentalSongs)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("Found", ""));
    songs.write("b.mp3", tagged_song("Tune", ""));
    songs.write("b.lrc", "[00:01]mine");
    songs.write("c.mp3", tagged_song("Missing", ""));
    ProgramState state;
    RecordingView view(songs.path());
    view.lyric_for = {{"Found/", "[00:01]found"}};
    view.instrumental = {"Tune/"};

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    // An instrumental song has no lyric: it keeps what its file held, like any song
    // whose lookup found nothing.
    EXPECT_EQ(counts, (RunCounts{1, 1, 0, 1, 0}));
    // Each outcome has its own log line: a source line, an instrumental line and a not-found line.
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "log " + source_line("a"), "position 1",
                            "log " + instrumental_line("b"), "position 2", "log " + not_found_line("c"), "position 3",
                            "clear songs",
                            "log " + kDoneLine, "log " + summary_line(1, 1, 0, 1, 0),
                            "open " + with_separator(songs.path()).str(), "position 0"));
    EXPECT_EQ(read_whole_file(songs.child("b.lrc")).bytes, "[00:01]mine");
}

TEST(DownloadRun, ASongWithoutATagIsLookedUpByItsName)
{
    TempFolder songs;
    // Listed in name order: the tagged song comes first, so its tag could be left over.
    songs.write("1.mp3", tagged_song("Tagged", "Singer"));
    // The name splits at the dash: the part before is the singer, the part after the title, giving
    // the key Their Song/2 The Band.
    songs.write("2 The Band - Their Song.mp3", "no tag");
    ProgramState state;
    RecordingView view(songs.path());

    run_folder(view, state, songs.path(), view.lyrics());

    EXPECT_THAT(view.asked, ::testing::UnorderedElementsAre("Tagged/Singer", "Their Song/2 The Band"));
    // A song without a tag still logs the tag error before being looked up by name.
    EXPECT_THAT(view.calls, ::testing::Contains("log " + tag_error_line("2 The Band - Their Song")));
}

TEST(DownloadRun, NoSongsStillEndsTheRun)
{
    TempFolder songs;
    ProgramState state;
    RecordingView view(songs.path());

    const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

    EXPECT_EQ(counts, RunCounts{});
    // With no songs, no progress step comes between the download line and the ending.
    EXPECT_THAT(download_calls(view.calls),
                ElementsAre("log " + kDownloadLine, "clear songs", "log " + kDoneLine,
                            "log " + summary_line(0, 0, 0, 0, 0), "open " + with_separator(songs.path()).str(),
                            "position 0"));
}

TEST(DownloadRun, WritesToTheChosenOutputPlace)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("A", ""));
    TempFolder custom;
    struct Case {
        const char* name;
        OutputPlace place;
        Text custom_folder;
        Text lyric_file;
    };
    // BesideSongs writes next to the song, LrcSubfolder into an lrc folder under the song folder
    // that the run makes, and Custom into the custom folder, making both missing levels x and y.
    const Case cases[] = {
        {"beside the songs", OutputPlace::BesideSongs, "", songs.child("a.lrc")},
        {"the lrc folder, made for the run", OutputPlace::LrcSubfolder, "", join(songs.child("lrc"), "a.lrc")},
        {"a custom folder whose missing levels are made", OutputPlace::Custom, custom.child(join("x", "y")),
         join(custom.child(join("x", "y")), "a.lrc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        state.output_place = c.place;
        state.custom_output_folder = c.custom_folder;
        RecordingView view(songs.path());
        view.lyric_for = {{"A/", "la"}};

        run_folder(view, state, songs.path(), view.lyrics());

        EXPECT_EQ(read_whole_file(c.lyric_file).bytes, "la");
    }
}

TEST(DownloadRun, AnEmptyOutputFolderWritesToTheWorkingFolder)
{
    TempFolder songs;
    songs.write("a.mp3", tagged_song("A", ""));
    TempFolder working;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The working folder is switched to a fresh one so a relative write lands where the test can
    // read it, and it is restored before the checks.
    std::filesystem::current_path(text_to_path(working.path()));
    ProgramState state;
    // Custom is chosen while custom_output_folder keeps its default, so the lyric lands in the
    // working folder.
    state.output_place = OutputPlace::Custom;
    RecordingView view(songs.path());
    view.lyric_for = {{"A/", "la"}};

    run_folder(view, state, songs.path(), view.lyrics());
    std::filesystem::current_path(previous);

    EXPECT_EQ(read_whole_file(working.child("a.lrc")).bytes, "la");
}

// The numbers of jobs that every run below is made with: one song after another, the
// default, and the most.
constexpr int32_t kJobCounts[] = {1, 4, 16};

// The song's file name in a "song PATH" call, or the empty string for other calls.
std::string listed_name(const std::string& call)
{
    if (!call.starts_with("song ")) {
        return {};
    }
    const std::string path = call.substr(5);
    // The file name is the text after the last separator, e.g. a song call whose path ends in
    // lyric1.mp3 gives lyric1.mp3.
    return path.substr(path.rfind(separator().str()) + 1);
}

// Songs of every kind the run tells apart, several of each so that the workers run
// ahead of the writing: each one's "title/singer" by its file name.
std::map<std::string, std::string> write_songs_of_every_kind(const TempFolder& songs, RecordingView& view)
{
    // Each of the six rounds writes seven songs, one of each kind, so a run asks 42 keys; the map
    // ties each file name to the key its lookup uses.
    std::map<std::string, std::string> keys;
    for (int n = 1; n <= 6; ++n) {
        const std::string i = std::to_string(n);
        // Writes a tagged song and records its key under the file name.
        const auto song = [&](const std::string& file, const std::string& title, const std::string& singer) {
            songs.write(Text(file), tagged_song(title, singer));
            keys[file] = title + "/" + singer;
        };
        song("lyric" + i + ".mp3", "Lyric" + i, "Singer");
        view.lyric_for["Lyric" + i + "/Singer"] = "[00:01]lyric " + i + "\r\n";
        // Missing has no entry in any answer set, so its lookup finds nothing, as c.b's did above.
        song("missing" + i + ".mp3", "Missing" + i, "");
        song("failed" + i + ".mp3", "Failed" + i, "");
        view.site_fails_for.insert("Failed" + i + "/");
        // Kept also finds nothing but already has a lyric file, which must survive.
        song("kept" + i + ".mp3", "Kept" + i, "");
        songs.write(Text("kept" + i + ".lrc"), "[00:01]mine " + i);
        song("unwritable" + i + ".mp3", "Unwritable" + i, "");
        // Unwritable does get a lyric, so its write is attempted and fails.
        view.lyric_for["Unwritable" + i + "/"] = "[00:01]lost";
        // A folder in the lyric file's place makes its write fail, whoever runs the test.
        songs.make_folder(Text("unwritable" + i + ".lrc"));
        song("tune" + i + ".mp3", "Tune" + i, "");
        view.instrumental.insert("Tune" + i + "/");
        // Without a tag: looked up by its name.
        songs.write(Text("Band - Tagless " + i + ".mp3"), "no tag");
        keys["Band - Tagless " + i + ".mp3"] = "Tagless " + i + "/Band";
        view.lyric_for["Tagless " + i + "/Band"] = "[00:01]tagless " + i;
    }
    return keys;
}

TEST(DownloadRun, EveryNumberOfJobsGivesTheSameRun)
{
    TempFolder songs;
    std::vector<std::string> first_calls;
    std::map<std::string, std::string> first_files;
    for (const int32_t jobs : kJobCounts) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        // The same folder is reused: each pass clears lyric files with remove_lyric_files and
        // rewrites the songs, so every pass starts alike.
        remove_lyric_files(songs);
        ProgramState state;
        state.settings.jobs = jobs;
        RecordingView view(songs.path());
        const std::map<std::string, std::string> keys = write_songs_of_every_kind(songs, view);
        // Answers come in any order, as the sites give them.
        view.longest_delay = std::chrono::milliseconds(3);

        const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

        // 12 written (lyric and tagless), 12 not found (missing and tune), 6 failed lookups, 6
        // kept and 6 write failures.
        EXPECT_EQ(counts, (RunCounts{12, 12, 6, 6, 6}));
        EXPECT_LE(view.most_at_once, jobs);
        EXPECT_THAT(view.asked, ::testing::SizeIs(42));
        const std::map<std::string, std::string> files = folder_contents(songs);
        // kJobCounts starts with 1, so the one-job pass runs first and its calls and files become
        // the baseline that the 4- and 16-job passes must match exactly, whatever order their
        // answers arrive in.
        if (jobs == 1) {
            // One song after another, in list order, as the run has always asked.
            std::vector<std::string> in_list_order;
            // The expected asking order is the song calls' order mapped through keys.
            for (const std::string& call : view.calls) {
                if (const std::string name = listed_name(call); !name.empty()) {
                    in_list_order.push_back(keys.at(name));
                }
            }
            EXPECT_THAT(view.asked, ElementsAreArray(in_list_order));
            EXPECT_EQ(files.at("lyric1.lrc"), "[00:01]lyric 1\r\n");
            EXPECT_EQ(files.at("kept1.lrc"), "[00:01]mine 1");
            EXPECT_EQ(files.at("failed1.lrc"), "");
            EXPECT_EQ(files.at("Band - Tagless 1.lrc"), "[00:01]tagless 1");
            EXPECT_THAT(view.calls, ::testing::Contains("log " + tag_error_line("Band - Tagless 1")));
            EXPECT_THAT(view.calls, ::testing::Contains("log " + lookup_failure_line("failed1")));
            EXPECT_THAT(view.calls, ::testing::Contains("log " + instrumental_line("tune1")));
            first_calls = view.calls;
            first_files = files;
            continue;
        }
        EXPECT_EQ(files, first_files);
        EXPECT_EQ(view.calls, first_calls);
    }
}

// When during a run the window asks to close.
enum class StopMoment {
    BeforeTheFirstResult,  // while the first songs' lookups are in flight
    InTheMiddle,           // once the third song is written, with later lookups in flight
    AfterTheLast,          // as the last song is written
};

TEST(DownloadRun, AStopWritesAndLogsNothingMore)
{
    constexpr int32_t kSongs = 20;
    struct Case {
        const char* name;
        StopMoment moment;
        int32_t written;  // how many songs, in list order, get their new lyric
    };
    const Case cases[] = {
        {"before the first result", StopMoment::BeforeTheFirstResult, 0},
        {"in the middle, with lookups in flight", StopMoment::InTheMiddle, 3},
        {"after the last song", StopMoment::AfterTheLast, kSongs},
    };
    for (const Case& c : cases) {
        for (const int32_t jobs : kJobCounts) {
            SCOPED_TRACE(std::string(c.name) + ", jobs " + std::to_string(jobs));
            TempFolder songs;
            RecordingView view(songs.path());
            for (int32_t n = 1; n <= kSongs; ++n) {
                const std::string title = "Song" + std::to_string(n);
                songs.write(Text(title + ".mp3"), tagged_song(title, ""));
                view.lyric_for[title + "/"] = "[00:01]new " + title;
                // Every other song had a lyric before: a song that is not written keeps it.
                if (n % 2 == 0) {
                    songs.write(Text(title + ".lrc"), "[00:01]old");
                }
            }
            // The songs after the last one to be written stall like a site that does not
            // answer, until the stop abandons them: known once the scan has listed them.
            view.on_position = [&](int32_t position) {
                // The first position 0 comes after the scan has listed every song and before the
                // download line, so the stalls are chosen from the full listing; the empty check
                // keeps later position 0 calls from adding again, and with c.written equal to
                // kSongs no song stalls.
                if (position == 0 && view.stalls_for.empty()) {
                    int32_t listed = 0;
                    for (const std::string& call : view.calls) {
                        if (const std::string name = listed_name(call); !name.empty() && ++listed > c.written) {
                            // The key is the file name minus .mp3 with an empty singer, e.g.
                            // Song7.mp3 gives Song7/; only songs past the first c.written in list
                            // order stall.
                            view.stalls_for.insert(name.substr(0, name.size() - 4) + "/");
                        }
                    }
                }
                // Position n follows the nth song's log line, so with c.written 3 the stop comes
                // right after the third song while songs 4 to 20 are stalled.
                if (c.moment != StopMoment::BeforeTheFirstResult && position == c.written) {
                    view.stop = true;
                }
            };
            if (c.moment == StopMoment::BeforeTheFirstResult) {
                // Here the stop comes as soon as the first lookup starts, before any answer, so
                // nothing is written.
                view.while_looking_up = [&](const std::string&) { view.stop = true; };
            }
            view.longest_delay = std::chrono::milliseconds(2);
            ProgramState state;
            state.settings.jobs = jobs;

            const RunCounts counts = run_folder(view, state, songs.path(), view.lyrics());

            EXPECT_EQ(counts.written, c.written);
            EXPECT_FALSE(state.run_active);
            EXPECT_LE(view.most_at_once, jobs);
            // The log stops at the last song written; the list box is emptied.
            std::vector<std::string> expected = {"log " + kDownloadLine};
            // Song names without .mp3, in list order, name the expected source lines.
            std::vector<std::string> listed_songs;
            for (const std::string& call : view.calls) {
                if (const std::string name = listed_name(call); !name.empty()) {
                    listed_songs.push_back(name.substr(0, name.size() - 4));
                }
            }
            for (int32_t n = 1; n <= c.written; ++n) {
                expected.push_back("log " + source_line(listed_songs.at(static_cast<std::size_t>(n - 1))));
                expected.push_back("position " + std::to_string(n));
            }
            // After a stop the calls end with the cleared list: no done line, summary, opened
            // folder or final progress reset.
            expected.push_back("clear songs");
            EXPECT_THAT(download_calls(view.calls), ElementsAreArray(expected));
            // Exactly the songs written so far have their new lyric; every other lyric
            // file is as it was, and no temporary file is left.
            std::vector<Text> names;
            int32_t listed = 0;
            for (const std::string& call : view.calls) {
                const std::string name = listed_name(call);
                if (name.empty()) {
                    continue;
                }
                const std::string title = name.substr(0, name.size() - 4);
                // The first c.written songs in list order are the written ones.
                const bool written = ++listed <= c.written;
                // The number after Song decides whether the song started with an old lyric: even
                // ones did.
                const bool had_lyric = std::stoi(title.substr(4)) % 2 == 0;
                const FileContent lyric = read_whole_file(songs.child(Text(title + ".lrc")));
                EXPECT_EQ(lyric.exists, written || had_lyric) << title;
                if (written || had_lyric) {
                    EXPECT_EQ(lyric.bytes, written ? "[00:01]new " + title : "[00:01]old") << title;
                    names.emplace_back(title + ".lrc");
                }
                names.emplace_back(name);
            }
            EXPECT_EQ(listed, kSongs);
            // The folder's listing must equal, in byte order, exactly the songs plus the lyric
            // files checked above, so any other file fails the check.
            std::sort(names.begin(), names.end(), [](const Text& a, const Text& b) { return a.str() < b.str(); });
            EXPECT_EQ(songs.names(), names);
        }
    }
}

}  // namespace
}  // namespace kevra
