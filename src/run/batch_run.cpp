#include "run/batch_run.h"

#include <optional>
#include <string_view>
#include <vector>

#include "run/active_run.h"
#include "core/events.h"
#include "core/folder_path.h"
#include "run/output_folder.h"
#include "run/song_lookups.h"
#include "run/song_lyric.h"
#include "run/song_scan.h"
#include "songs/song_name.h"

namespace kevra {

namespace {

constexpr const char* kChooseFolderTitle = "请选择MP3所在文件夹";
constexpr const char* kOtherSongsHint =
    "提示：子文件夹中或其他格式的文件里还有歌曲，可在设置中选择“包含子文件夹”或更多格式。\r\n";

// One run over one folder, from the scan to its end: nothing of it outlives the run.
struct FolderRun {
    Text folder;
    // Full paths of the folder's songs, in list order.
    TextArray songs;
    // Put in front of every lyric file's folder below the run's folder: empty, or
    // ending with the separator.
    Text output_folder;
    // The last lyric folder below output_folder made ready for writing, so that each is
    // made once.
    Text ready_subfolder;
    RunCounts counts;
};

// Lists the folder's songs in the run and the list box, logs the count and readies the
// progress bar. False when the window asked to close meanwhile.
bool scan_songs(RunView& view, const Settings& settings, FolderRun& run)
{
    view.append_log(concat_text("MP3文件夹:", run.folder, "\r\n"));
    view.append_log("开始扫描歌曲...\r\n");
    const int32_t song_count = list_songs(run.folder, settings.formats, settings.subfolders, run.songs,
                                          [&view] { return view.stop_requested(); });
    // The scan lets the window handle its events, which may have asked to close it.
    if (view.stop_requested()) {
        return false;
    }
    EventPacer pacer;
    for (int32_t n = 1; n <= song_count; ++n) {
        view.add_song(run.songs.at(n));
        pacer.tick();
    }
    if (view.stop_requested()) {
        return false;
    }
    const char* kind = settings.formats == kMp3Only ? "个mp3文件。\r\n" : "个歌曲文件。\r\n";
    view.append_log(concat_text("共扫描到：", number_to_text(song_count), kind));
    const bool scan_took_all = settings.formats == every_format() && settings.subfolders;
    if (song_count == 0 && !scan_took_all && folder_holds_other_songs(run.folder)) {
        view.append_log(kOtherSongsHint);
    }
    view.set_progress_maximum(song_count);
    view.set_progress_position(0);
    return true;
}

// One line that says how the run went, so that nobody has to read the whole log for it.
Text summary_line(const RunCounts& counts)
{
    return concat_text("歌词已写入：", number_to_text(counts.written), "首，未找到：", number_to_text(counts.not_found),
                       "首，查询失败：", number_to_text(counts.lookup_failures), "首，保留原有歌词：",
                       number_to_text(counts.kept), "首，写入失败：", number_to_text(counts.write_failures), "首。\r\n");
}

// True when the lyric holds an LRC time tag "[mm:ss", so that a player can show it
// line by line.
bool is_timed(std::string_view lyric)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = lyric.find('['); at != std::string_view::npos; at = lyric.find('[', at + 1)) {
        const std::string_view tag = lyric.substr(at + 1, 5);
        if (tag.size() == 5 && digit(tag[0]) && digit(tag[1]) && tag[2] == ':' && digit(tag[3]) && digit(tag[4])) {
            return true;
        }
    }
    return false;
}

// What became of the song's lookup, unless it failed, which has its own line: the
// source of its lyric and its kind, the source that said it is instrumental, or that
// no source had a lyric.
void log_answer_source(RunView& view, const Text& path, const LyricAnswer& answer)
{
    const Text name = song_base_name(path);
    if (!answer.lyric.empty()) {
        view.append_log(concat_text("歌曲“", name, "”的歌词来自", answer.source,
                                    is_timed(answer.lyric.view()) ? "（同步歌词）。\r\n" : "（普通歌词）。\r\n"));
    } else if (answer.instrumental) {
        view.append_log(concat_text("歌曲“", name, "”是纯音乐，没有歌词（歌词来源：", answer.source, "）。\r\n"));
    } else if (!answer.site_failed) {
        view.append_log(concat_text("歌曲“", name, "”没有找到歌词。\r\n"));
    }
}

// The folder of the song's lyric file: the output folder, and below it the song's
// folder below the run's, made when missing, so that songs of one name in two albums
// never share a lyric file.
Text lyric_folder(FolderRun& run, const Text& song_path)
{
    const Text subfolder = song_subfolder(run.folder, song_path);
    const Text folder = concat_text(run.output_folder, subfolder);
    if (!subfolder.empty() && subfolder != run.ready_subfolder) {
        create_folder_path(folder);
        remove_leftover_temporaries(folder);
        run.ready_subfolder = subfolder;
    }
    return folder;
}

// Logs one song's lookup, writes its lyric file, counts it and moves the progress bar.
void finish_song(RunView& view, FolderRun& run, const Text& path, const SongLookup& lookup)
{
    const LyricAnswer& answer = lookup.answer;
    if (!lookup.query.tag_read) {
        view.append_log(concat_text("取得歌曲“", song_base_name(path), "”标签错误：\r\n"));
    }
    if (answer.site_failed) {
        view.append_log(concat_text("查询歌曲“", song_base_name(path), "”的歌词失败：歌词网站没有正常应答。\r\n"));
    }
    log_answer_source(view, path, answer);
    RunCounts& counts = run.counts;
    switch (save_lyric(lyric_file_path(lyric_folder(run, path), path), answer.lyric)) {
    case LyricSaved::Written:
        ++counts.written;
        break;
    case LyricSaved::NothingFound:
        ++(answer.site_failed ? counts.lookup_failures : counts.not_found);
        break;
    case LyricSaved::Kept:
        ++counts.kept;
        break;
    case LyricSaved::WriteFailed:
        ++counts.write_failures;
        view.append_log(concat_text(number_to_text(view.progress_position()), ":写lrc文件错误！"));
        break;
    }
    view.set_progress_position(view.progress_position() + 1);
}

// Logs a song whose lyric file already holds a lyric, which the run leaves alone, and
// counts it with the lyrics kept.
void skip_song(RunView& view, FolderRun& run, const Text& path)
{
    view.append_log(concat_text("歌曲“", song_base_name(path), "”已有歌词，跳过。\r\n"));
    ++run.counts.kept;
    view.set_progress_position(view.progress_position() + 1);
}

// Fetches and writes every listed song's lyric: up to jobs songs are looked up at once,
// and each is written and logged on this thread in list order, when its turn comes.
// While it waits, the window handles its events; when it asks to close, the lookups in
// flight are abandoned and nothing more is written or logged. False when it stopped so.
bool download_lyrics(RunView& view, const ProgramState& state, const LyricSource& lyrics, FolderRun& run)
{
    view.append_log("开始下载歌词...\r\n");
    run.output_folder = output_folder_for(state.output_place, run.folder, state.custom_output_folder);
    if (!run.output_folder.empty() && create_folder_path(run.output_folder) == kFolderPathFailed) {
        // Every song's write error follows; this line says what they have in common.
        view.append_log(concat_text("无法创建输出文件夹“", run.output_folder, "”，歌词文件无法写入。\r\n"));
    }
    // A run that was killed while it wrote a lyric left its temporary file here.
    remove_leftover_temporaries(run.output_folder);
    // The songs whose lyric file already holds a lyric, when the settings leave those
    // alone: they are never looked up, and the others are, in list order.
    std::vector<bool> skipped;
    TextArray to_look_up;
    for (const Text& path : run.songs) {
        skipped.push_back(state.settings.skip_existing &&
                          holds_lyric(lyric_file_path(concat_text(run.output_folder, song_subfolder(run.folder, path)), path)));
        if (!skipped.back()) {
            to_look_up.append(path);
        }
    }
    SongLookups lookups(to_look_up, lyrics, state.settings.jobs);
    const auto keep_waiting = [&view] {
        process_events();
        return !view.stop_requested();
    };
    const int32_t song_count = run.songs.size();
    for (int32_t n = 1; n <= song_count; ++n) {
        if (skipped[static_cast<std::size_t>(n - 1)]) {
            skip_song(view, run, run.songs.at(n));
            continue;
        }
        const std::optional<SongLookup> lookup = lookups.take(keep_waiting);
        if (!lookup) {
            return false;
        }
        finish_song(view, run, run.songs.at(n), *lookup);
    }
    // A stop asked while the last song was written ends the run as after any other
    // song: without the closing lines.
    return !view.stop_requested();
}

}  // namespace

RunCounts run_folder(RunView& view, ProgramState& state, const Text& folder, const LyricSource& lyrics)
{
    if (state.run_active) {
        return {};
    }
    const ActiveRun active(state);
    FolderRun run{folder, {}, {}, {}, {}};
    const bool finished = scan_songs(view, state.settings, run) && download_lyrics(view, state, lyrics, run);
    // The list box shows the run's songs only while the run lasts.
    view.clear_songs();
    if (!finished) {
        return run.counts;
    }
    view.append_log("下载完成...\r\n");
    view.append_log(summary_line(run.counts));
    view.open_folder(run.output_folder);
    view.set_progress_position(0);
    return run.counts;
}

void batch_run(RunView& view, ProgramState& state, const LyricSource& lyrics)
{
    if (state.run_active) {
        return;
    }
    Text folder;
    {
        // The folder browser handles events, so the run counts as active while it is open.
        const ActiveRun active(state);
        folder = view.choose_folder(kChooseFolderTitle, FolderPurpose::ScanFolder);
    }
    // The window may have been closed while the folder browser was open.
    if (view.stop_requested()) {
        return;
    }
    if (compare_text(folder, Text()) == 0) {
        view.show_message(kNoFolderMessage, kNoFolderTitle);
        return;
    }
    run_folder(view, state, folder, lyrics);
}

}  // namespace kevra
