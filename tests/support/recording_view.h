#pragma once
// What the batch run tests share: the run's log texts as GBK bytes, and a view that
// records every call the run makes, with lyrics that answer from several threads at
// once after random delays, as sites do.

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "run/batch_run.h"
#include "core/abandon.h"
#include "core/os_text.h"
#include "core/path.h"
#include "support/function_source.h"
#include "support/temp_folder.h"

namespace kevra::testing {

const std::string kChooseTitle = "\xc7\xeb\xd1\xa1\xd4\xf1" "MP3" "\xcb\xf9\xd4\xda\xce\xc4\xbc\xfe\xbc\xd0";
const std::string kNoFolder =
    "\xc4\xfa\xd1\xa1\xd4\xf1\xb5\xc4\xc2\xb7\xbe\xb6\xce\xde\xd0\xa7\xa3\xac\xbb\xf2\xd5\xdf\xca\xc7\xc4\xfa"
    "\xc3\xbb\xd3\xd0\xd1\xa1\xd4\xf1\xce\xc4\xbc\xfe\xbc\xd0\xa1\xa3";
const std::string kHintTitle = "\xcc\xe1\xca\xbe";
const std::string kFolderLine = "MP3\xce\xc4\xbc\xfe\xbc\xd0:";
const std::string kScanLine = "\xbf\xaa\xca\xbc\xc9\xa8\xc3\xe8\xb8\xe8\xc7\xfa...\r\n";

inline std::string count_line(int count)
{
    return "\xb9\xb2\xc9\xa8\xc3\xe8\xb5\xbd\xa3\xba" + std::to_string(count) +
           "\xb8\xf6" "mp3" "\xce\xc4\xbc\xfe\xa1\xa3\r\n";
}

const std::string kDownloadLine = "\xbf\xaa\xca\xbc\xcf\xc2\xd4\xd8\xb8\xe8\xb4\xca..." "\r\n";
const std::string kDoneLine = "\xcf\xc2\xd4\xd8\xcd\xea\xb3\xc9..." "\r\n";
const std::string kWriteErrorLine = ":\xd0\xb4lrc\xce\xc4\xbc\xfe\xb4\xed\xce\xf3\xa3\xa1";

inline std::string tag_error_line(const std::string& base_name)
{
    return "\xc8\xa1\xb5\xc3\xb8\xe8\xc7\xfa\xa1\xb0" + base_name + "\xa1\xb1\xb1\xea\xc7\xa9\xb4\xed\xce\xf3\xa3\xba" "\r\n";
}

inline std::string lookup_failure_line(const std::string& base_name)
{
    return "\xb2\xe9\xd1\xaf\xb8\xe8\xc7\xfa\xa1\xb0" + base_name + "\xa1\xb1\xb5\xc4\xb8\xe8\xb4\xca\xca\xa7\xb0\xdc\xa3\xba\xb8\xe8\xb4\xca\xcd\xf8\xd5\xbe\xc3\xbb\xd3\xd0\xd5\xfd\xb3\xa3\xd3\xa6\xb4\xf0\xa1\xa3" "\r\n";
}

// The name that RecordingView's lyrics give as their source.
const std::string kStubSource = "stub site";

// How the log names a lyric's kind: timed when it holds an LRC time tag.
enum class LyricKind { Timed, Plain };

inline std::string source_line(const std::string& base_name, LyricKind kind = LyricKind::Timed,
                               const std::string& source = kStubSource)
{
    return "\xb8\xe8\xc7\xfa\xa1\xb0" + base_name + "\xa1\xb1\xb5\xc4\xb8\xe8\xb4\xca\xc0\xb4\xd7\xd4" + source +
           (kind == LyricKind::Timed ? "\xa3\xa8\xcd\xac\xb2\xbd\xb8\xe8\xb4\xca\xa3\xa9\xa1\xa3\r\n"
                                     : "\xa3\xa8\xc6\xd5\xcd\xa8\xb8\xe8\xb4\xca\xa3\xa9\xa1\xa3\r\n");
}

inline std::string not_found_line(const std::string& base_name)
{
    return "\xb8\xe8\xc7\xfa\xa1\xb0" + base_name + "\xa1\xb1\xc3\xbb\xd3\xd0\xd5\xd2\xb5\xbd\xb8\xe8\xb4\xca\xa1\xa3\r\n";
}

inline std::string instrumental_line(const std::string& base_name, const std::string& source = kStubSource)
{
    return "\xb8\xe8\xc7\xfa\xa1\xb0" + base_name +
           "\xa1\xb1\xca\xc7\xb4\xbf\xd2\xf4\xc0\xd6\xa3\xac\xc3\xbb\xd3\xd0\xb8\xe8\xb4\xca\xa3\xa8\xb8\xe8\xb4\xca\xc0\xb4\xd4\xb4\xa3\xba" +
           source + "\xa3\xa9\xa1\xa3\r\n";
}

inline std::string summary_line(int written, int not_found, int lookup_failures, int kept, int failures)
{
    return "\xb8\xe8\xb4\xca\xd2\xd1\xd0\xb4\xc8\xeb\xa3\xba" + std::to_string(written) + "\xca\xd7\xa3\xac\xce\xb4\xd5\xd2\xb5\xbd\xa3\xba" + std::to_string(not_found) +
           "\xca\xd7\xa3\xac\xb2\xe9\xd1\xaf\xca\xa7\xb0\xdc\xa3\xba" + std::to_string(lookup_failures) + "\xca\xd7\xa3\xac\xb1\xa3\xc1\xf4\xd4\xad\xd3\xd0\xb8\xe8\xb4\xca\xa3\xba" + std::to_string(kept) + "\xca\xd7\xa3\xac\xd0\xb4\xc8\xeb\xca\xa7\xb0\xdc\xa3\xba" + std::to_string(failures) +
           "\xca\xd7\xa1\xa3" "\r\n";
}

inline Text with_separator(const Text& folder)
{
    return with_trailing_separator(folder);
}

// Every entry of the folder after a run: a lyric file's bytes, "<folder>" for a folder.
inline std::map<std::string, std::string> folder_contents(const TempFolder& folder)
{
    std::map<std::string, std::string> contents;
    for (const Text& name : folder.names()) {
        const Text path = folder.child(name);
        contents[name.str()] = is_folder(path) ? "<folder>" : read_whole_file(path).bytes;
    }
    return contents;
}

// Removes the lyric files that a run wrote into folder, so that the next run starts
// from the same folder as the first (the songs' own entries, and so their listing
// order, stay as they were).
inline void remove_lyric_files(const TempFolder& folder)
{
    for (const Text& name : folder.names()) {
        if (name.view().ends_with(".lrc") && !is_folder(folder.child(name))) {
            std::filesystem::remove(text_to_path(folder.child(name)));
        }
    }
}

// Records every call the run makes, in order, one text per call.
class RecordingView : public RunView {
public:
    explicit RecordingView(Text folder) : folder_(std::move(folder)) {}

    std::vector<std::string> calls;
    // Set from any thread: the window asks to close.
    std::atomic<bool> stop{false};
    // Runs whenever the run sets the progress bar's position, with that position.
    std::function<void(int32_t position)> on_position;
    // Runs while the folder browser is "open".
    std::function<void()> while_choosing;
    // The folders that the browser gives, one per opening, before it gives the folder
    // given at construction.
    std::deque<Text> folders_to_choose;
    // What each opening of the folder browser was for, in order.
    std::vector<FolderPurpose> purposes;

    void append_log(const Text& text) override { calls.push_back("log " + text.str()); }
    void add_song(const Text& path) override { calls.push_back("song " + path.str()); }
    void clear_songs() override { calls.push_back("clear songs"); }
    void set_progress_maximum(int32_t maximum) override { calls.push_back("maximum " + std::to_string(maximum)); }
    int32_t progress_position() override { return position_; }
    void set_progress_position(int32_t position) override
    {
        position_ = position;
        calls.push_back("position " + std::to_string(position));
        if (on_position) {
            on_position(position);
        }
    }
    void show_message(const Text& text, const Text& title) override
    {
        calls.push_back("message " + text.str() + " / " + title.str());
    }
    void open_folder(const Text& folder) override { calls.push_back("open " + folder.str()); }
    Text choose_folder(const Text& title, FolderPurpose purpose) override
    {
        calls.push_back("choose " + title.str());
        purposes.push_back(purpose);
        if (while_choosing) {
            while_choosing();
        }
        if (!folders_to_choose.empty()) {
            Text folder = folders_to_choose.front();
            folders_to_choose.pop_front();
            return folder;
        }
        return folder_;
    }
    bool stop_requested() override { return stop; }

    // The lyric for each title and singer asked, by "title/singer"; empty for others.
    std::map<std::string, std::string> lyric_for;
    // The "title/singer" whose lookup fails as when a site does not answer.
    std::set<std::string> site_fails_for;
    // The "title/singer" that the stub knows as instrumental songs, without a lyric.
    std::set<std::string> instrumental;
    // The "title/singer" whose lookup stalls like a site that never answers, until the
    // run abandons it.
    std::set<std::string> stalls_for;
    // Each lookup takes a random time up to this, as a site's answer does.
    std::chrono::milliseconds longest_delay{0};
    // Runs on the looking-up thread when a lookup starts, with its "title/singer".
    std::function<void(const std::string& key)> while_looking_up;

    // Every "title/singer" asked, in order; safe once the run has returned.
    std::vector<std::string> asked;
    // The most lookups that were in flight at one time.
    std::atomic<int32_t> most_at_once{0};

    // The lyrics as the run's workers ask them, several at once. A delay or a stall
    // ends, like a network wait, once the run abandons its lookups.
    FunctionSource lyrics()
    {
        return FunctionSource([this](const SongQuery& song) {
            const std::string key = song.title.str() + "/" + song.singer.str();
            std::chrono::milliseconds delay{0};
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                asked.push_back(key);
                if (longest_delay.count() > 0) {
                    delay = std::chrono::milliseconds(
                        std::uniform_int_distribution<int64_t>(0, longest_delay.count())(engine_));
                }
            }
            const int32_t at_once = ++in_flight_;
            for (int32_t most = most_at_once; at_once > most && !most_at_once.compare_exchange_weak(most, at_once);) {
            }
            if (while_looking_up) {
                while_looking_up(key);
            }
            const auto until = std::chrono::steady_clock::now() + delay;
            while ((stalls_for.contains(key) || std::chrono::steady_clock::now() < until) && !waits_abandoned()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            --in_flight_;
            if (waits_abandoned()) {
                LyricAnswer abandoned;
                abandoned.site_failed = true;
                return abandoned;
            }
            const auto found = lyric_for.find(key);
            LyricAnswer answer;
            if (found != lyric_for.end()) {
                answer.lyric = Text(found->second);
                answer.source = Text(kStubSource);
            } else if (instrumental.contains(key)) {
                answer.instrumental = true;
                answer.source = Text(kStubSource);
            } else {
                answer.site_failed = site_fails_for.contains(key);
            }
            return answer;
        });
    }

private:
    // Guards asked and engine_, which the run's workers share.
    std::mutex mutex_;
    std::mt19937 engine_{std::random_device{}()};
    std::atomic<int32_t> in_flight_{0};
    Text folder_;
    int32_t position_ = 0;
};

}  // namespace kevra::testing
