#include "batch/batch_run.h"

#include "batch/enumerate_files.h"

namespace kevra {

namespace {

constexpr const char* kChooseFolderTitle = "请选择MP3所在文件夹";
constexpr const char* kNoFolderMessage = "您选择的路径无效，或者是您没有选择文件夹。";
constexpr const char* kMessageTitle = "提示";
constexpr const char* kSongPattern = "*.mp3";

// Marks the run active for as long as it lasts.
class ActiveRun {
public:
    explicit ActiveRun(ProgramState& state) : state_(state) { state_.run_active = true; }
    ~ActiveRun() { state_.run_active = false; }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;

private:
    ProgramState& state_;
};

// Lists the folder's songs in the song list and the list box, logs the count and
// readies the progress bar.
void scan_songs(RunView& view, ProgramState& state)
{
    view.append_log(concat_text("MP3文件夹:", state.mp3_folder, "\r\n"));
    view.append_log("开始扫描歌曲...\r\n");
    const int32_t song_count = enumerate_files(state.mp3_folder, kSongPattern, state.song_list, true);
    // The enumeration lets the window handle input, which may have asked to close it.
    if (view.stop_requested()) {
        return;
    }
    for (int32_t n = 1; n <= song_count; ++n) {
        view.add_song(state.song_list.at(n));
    }
    view.append_log(concat_text("共扫描到：", number_to_text(song_count), "个mp3文件。\r\n"));
    view.set_progress_maximum(song_count);
    view.set_progress_position(0);
}

// The song list belongs to the run: it leaves both it and the list box empty.
void end_run(RunView& view, ProgramState& state)
{
    view.clear_songs();
    state.song_list = TextArray();
}

}  // namespace

void batch_run(RunView& view, ProgramState& state)
{
    if (state.run_active) {
        return;
    }
    const ActiveRun active(state);

    state.mp3_folder = view.choose_folder(kChooseFolderTitle);
    // The window may have been closed while the folder browser was open.
    if (view.stop_requested()) {
        return;
    }
    if (compare_text(state.mp3_folder, Text()) == 0) {
        view.show_message(kNoFolderMessage, kMessageTitle, kMessageStyleInformation);
        return;
    }
    scan_songs(view, state);
    end_run(view, state);
}

}  // namespace kevra
