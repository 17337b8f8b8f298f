#include "convert/convert_run.h"

#include <limits>
#include <string>

#include "run/active_run.h"
#include "core/enumerate_files.h"
#include "core/folder_path.h"
#include "run/song_lyric.h"
#include "core/directories.h"
#include "core/events.h"
#include "core/file_system.h"
#include "core/files.h"
#include "core/os_text.h"
#include "core/path.h"

namespace kevra {

namespace {

constexpr const char* kSourceTitle = "请选择原乱码歌词目录：";
constexpr const char* kOutputTitle = "请选择输出GBK编码歌词目录：";
constexpr const char* kMessageTitle = "提示";
constexpr const char* kNoSourceChosen = "请先按①选择原乱码歌词目录。";
constexpr const char* kNoOutputChosen = "请先按②选择输出GBK编码歌词目录。";
constexpr const char* kNothingChosen = "请先按①选择原乱码歌词目录，再按②选择输出GBK编码歌词目录。";
constexpr const char* kSameFolder = "输出目录不能是原乱码歌词目录，请另选一个输出目录。";

// The lyric files of the folder, by bare name: *.lrc, then *.txt. The wildcard search
// of Windows also matches a longer extension by its short name ("a.lrcx" as
// "A~1.LRC"), so every name's own extension is checked again.
TextArray lyric_files(const Text& folder)
{
    TextArray files;
    for (const char* extension : {"lrc", "txt"}) {
        TextArray found;
        enumerate_files(folder, concat_text("*.", extension), found, false);
        for (const Text& name : found) {
            const std::size_t dot = name.view().rfind('.');
            if (dot != std::string_view::npos && to_lower(Text(name.view().substr(dot + 1))) == Text(extension)) {
                files.append(name);
            }
        }
    }
    return files;
}

// The whole content of a file; false when it cannot be read.
bool read_whole(const Text& path, std::string& bytes)
{
    const FileNumber file = open_file(path);
    const int64_t length = file_length(file);
    bool read = file != 0 && length >= 0 && length <= std::numeric_limits<int32_t>::max();
    if (read) {
        const ByteSet content = file_read_bytes(file, static_cast<int32_t>(length));
        read = content.length() == length;
        bytes = std::string(content.view());
    }
    close_file(file);
    return read;
}

Text quoted(const Text& name)
{
    return concat_text("“", name, "”");
}

Text target_name(TargetEncoding target)
{
    return target == TargetEncoding::Gbk ? "GBK" : "UTF-8";
}

// The log line of one file that was converted or copied.
Text file_line(const Text& name, const ConvertedLyric& lyric, TargetEncoding target)
{
    const Text beyond = lyric.beyond_gbk > 0 ? concat_text("，其中", number_to_text(lyric.beyond_gbk),
                                                           "个字符GBK没有，已按GB18030写入")
                                             : Text();
    switch (lyric.outcome) {
    case ConversionOutcome::Converted:
        return concat_text("转换", quoted(name), "：", encoding_name(lyric.source),
                           lyric.source == LyricEncoding::Utf8 && lyric.marked ? " BOM" : "", " → ",
                           target_name(target), beyond, "。\r\n");
    case ConversionOutcome::Copied:
        return concat_text("原样复制", quoted(name), "：已是", encoding_name(lyric.source), "编码", beyond, "。\r\n");
    case ConversionOutcome::Unrecognized:
        break;
    }
    return concat_text("无法识别", quoted(name), "的编码，已原样复制。\r\n");
}

Text summary_line(const ConvertCounts& counts)
{
    Text line = concat_text("转换完成：", number_to_text(counts.files), "个文件，其中转换", number_to_text(counts.converted),
                            "个，原样复制", number_to_text(counts.copied), "个，无法识别",
                            number_to_text(counts.unrecognized), "个。\r\n");
    if (counts.failed > 0) {
        line = concat_text(line, "读取或写入失败", number_to_text(counts.failed), "个。\r\n");
    }
    return line;
}

// Reads, converts and writes one file, logs how it went and counts it.
void convert_file(RunView& view, const Text& source, const Text& output, const Text& name, TargetEncoding target,
                  ConvertCounts& counts)
{
    std::string bytes;
    if (!read_whole(concat_text(source, name), bytes)) {
        ++counts.failed;
        view.append_log(concat_text("读取", quoted(name), "失败！\r\n"));
        return;
    }
    const ConvertedLyric lyric = convert_lyric(bytes, target);
    if (!write_file(concat_text(output, name), ByteSet(lyric.bytes))) {
        ++counts.failed;
        view.append_log(concat_text("写入", quoted(name), "失败！\r\n"));
        return;
    }
    switch (lyric.outcome) {
    case ConversionOutcome::Converted:
        ++counts.converted;
        break;
    case ConversionOutcome::Copied:
        ++counts.copied;
        break;
    case ConversionOutcome::Unrecognized:
        ++counts.unrecognized;
        break;
    }
    view.append_log(file_line(name, lyric, target));
}

// True when path leads to folder. A path through a level that is missing
// ("new/../source") leads there on Windows, and on Linux once the level is made, so it
// is also compared with its ".." levels taken away.
bool leads_to(const Text& path, const Text& folder)
{
    return disk::same_file(folder, path) ||
           disk::same_file(folder, path_to_text(text_to_path(path).lexically_normal()));
}

}  // namespace

Text source_folder_line(const Text& folder)
{
    return concat_text("原乱码歌词目录:", folder, "\r\n");
}

Text output_folder_line(const Text& folder, TargetEncoding target)
{
    return concat_text("输出", target_name(target), "编码歌词目录:", folder, "\r\n");
}

ConvertResult convert_folder(RunView& view, ProgramState& state, const Text& source, const Text& output,
                             TargetEncoding target)
{
    if (state.run_active) {
        return {ConvertEnd::Busy, {}};
    }
    const ActiveRun active(state);
    const Text source_folder = with_trailing_separator(source);
    const Text output_folder = with_trailing_separator(output);
    if (!is_readable_folder(source)) {
        view.show_message(concat_text("无法读取原乱码歌词目录：", source), kMessageTitle);
        return {ConvertEnd::NoSource, {}};
    }
    // An output folder that exists is compared before anything is created.
    if (leads_to(output, source)) {
        view.show_message(kSameFolder, kMessageTitle);
        return {ConvertEnd::SameFolder, {}};
    }
    if (output.empty() || create_folder_path(output) == kFolderPathFailed) {
        view.show_message(concat_text("无法创建输出目录：", output), kMessageTitle);
        return {ConvertEnd::NoOutput, {}};
    }
    // Whatever a link among the new levels leads to, the folder made is compared again.
    if (disk::same_file(source, output)) {
        view.show_message(kSameFolder, kMessageTitle);
        return {ConvertEnd::SameFolder, {}};
    }
    // A conversion that was killed while it wrote a file left its temporary file here.
    remove_leftover_temporaries(output_folder);

    view.append_log("开始转换编码...\r\n");
    ConvertResult result;
    const TextArray names = lyric_files(source_folder);
    result.counts.files = names.size();
    view.set_progress_maximum(names.size());
    view.set_progress_position(0);
    for (const Text& name : names) {
        convert_file(view, source_folder, output_folder, name, target, result.counts);
        view.set_progress_position(view.progress_position() + 1);
        // Converting a file takes a moment only; the window still answers between two.
        process_events();
        if (view.stop_requested()) {
            result.end = ConvertEnd::Stopped;
            return result;
        }
    }
    view.append_log(summary_line(result.counts));
    view.set_progress_position(0);
    return result;
}

void choose_convert_source(RunView& view, ProgramState& state)
{
    Text folder = view.choose_folder(kSourceTitle, FolderPurpose::ConvertSource);
    if (folder.empty()) {
        return;
    }
    view.append_log(source_folder_line(folder));
    state.convert_source_folder = std::move(folder);
}

void choose_convert_output(RunView& view, ProgramState& state)
{
    Text folder = view.choose_folder(kOutputTitle, FolderPurpose::ConvertOutput);
    if (folder.empty()) {
        return;
    }
    view.append_log(output_folder_line(folder, TargetEncoding::Gbk));
    state.convert_output_folder = std::move(folder);
}

void convert_run(RunView& view, ProgramState& state)
{
    if (state.run_active) {
        return;
    }
    const bool have_source = !state.convert_source_folder.empty();
    const bool have_output = !state.convert_output_folder.empty();
    if (!have_source || !have_output) {
        view.show_message(!have_source && !have_output ? kNothingChosen : !have_source ? kNoSourceChosen
                                                                                        : kNoOutputChosen,
                          kMessageTitle);
        return;
    }
    // Copies: a folder chosen while the conversion lets the window handle events is for
    // the next one.
    const Text source = state.convert_source_folder;
    const Text output = state.convert_output_folder;
    convert_folder(view, state, source, output, TargetEncoding::Gbk);
}

}  // namespace kevra
