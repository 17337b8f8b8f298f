#include "ui/console/command_reference.h"

#include <string>
#include <string_view>

namespace kevra::ui::console {

namespace {

constexpr OptionMeaning kDownloadOptions[] = {
    {"--output beside", "Write the lyric files beside the songs (the default)."},
    {"--output lrc", "Write them into the folder lrc inside FOLDER."},
    {"--output DIR",
     "Write them into DIR, which is created when missing; write ./lrc for a folder of that name in the current "
     "directory."},
    {"--source auto",
     "Ask the keyword and form sites where they are named, then LRCLIB when they give no lyric; LRCLIB alone when "
     "neither is named (the default)."},
    {"--source keyword", "Ask the keyword site alone for every song."},
    {"--source form", "Ask the form site alone for every song."},
    {"--source lrclib", "Ask LRCLIB alone for every song."},
    {"--lrclib URL",
     "Ask the LRCLIB service at URL: http:// or https://, a host, and an optional port and path "
     "(https://lrclib.net unless the build names another)."},
    {"--keyword-site HOST[:PORT]", "The keyword site's host, and its port when not 80."},
    {"--form-site HOST[:PORT]", "The form site's host, and its port when not 80."},
    {"--jobs N",
     "Look up N songs at once, 1 to 16 (4 unless the settings file says otherwise); the lyric files and the log "
     "are the same for every N, and 1 asks for one song after another."},
    {"--formats LIST",
     "Take the songs of the formats in LIST: mp3 (the default), all, or a comma list of mp3, flac, m4a, ogg, opus, "
     "wav, wma and ape, in any letter case. A song's tags are read by what the file holds, whatever its name "
     "says."},
    {"--subfolders",
     "Take the songs of every folder below FOLDER too, at any depth (linked folders are not entered); with --output "
     "lrc or DIR each song's folder below FOLDER is kept below the output folder."},
    {"--skip-existing",
     "Leave alone every song whose lyric file already holds a lyric: it is not looked up, its file is not touched, "
     "and the log says so. An empty lyric file is looked up as usual."},
    {"--open", "Show the output folder in the file manager at the end of the run."},
    {"-h, --help", "Show a short help and exit."},
    {"--version", "Show the version and exit."},
};

constexpr ExitStatusMeaning kDownloadExitStatuses[] = {
    {kExitDone, "Every song got its lyric file (an empty one when no lyric was found) or kept the one it had."},
    {kExitWriteFailed, "A lyric file could not be written, whatever else happened."},
    {kExitBadUsage,
     "Bad usage, a bad settings file, or a FOLDER that cannot be read, with a one-line error on standard error."},
    {kExitLookupFailed,
     "Every lyric file was written, but for some song a source did not answer properly: its lookup failed, its "
     "lyric file is empty and the log names it."},
    {kExitInterrupted,
     "The run was stopped by Ctrl+C: the lyric files written before it stay, the other songs' files are left as "
     "they were."},
};

constexpr OptionMeaning kConvertOptions[] = {
    {"--to gbk",
     "Write GBK, for players that show UTF-8 and UTF-16 lyric files as garbled text (the default). A character "
     "that GBK lacks is written in its GB18030 form, so nothing is lost, and the file's log line says how many it "
     "holds."},
    {"--to utf-8", "Write UTF-8 without a byte order mark, for today's players."},
};

constexpr ExitStatusMeaning kConvertExitStatuses[] = {
    {kExitDone, "Every file was written."},
    {kExitWriteFailed, "A file could not be read or written, or OUTPUT could not be created."},
    {kExitBadUsage, "Bad usage, a SOURCE that cannot be read, or an OUTPUT that is SOURCE."},
    {kExitInterrupted, "The conversion was stopped by Ctrl+C."},
};

constexpr std::size_t kLineWidth = 80;

// The entry's lines: "  " + name, then meaning from column on, its words wrapped.
void append_entry(std::string& lines, std::string_view name, std::string_view meaning, std::size_t column)
{
    std::string line = "  ";
    line += name;
    line += line.size() + 2 <= column ? std::string(column - line.size(), ' ') : std::string(2, ' ');
    bool line_has_word = false;
    while (!meaning.empty()) {
        const std::size_t space = meaning.find(' ');
        const std::string_view word = meaning.substr(0, space);
        meaning = space == std::string_view::npos ? std::string_view() : meaning.substr(space + 1);
        if (line_has_word && line.size() + 1 + word.size() > kLineWidth) {
            lines += line + "\r\n";
            line.assign(column, ' ');
            line_has_word = false;
        }
        if (line_has_word) {
            line += ' ';
        }
        line += word;
        line_has_word = true;
    }
    lines += line + "\r\n";
}

}  // namespace

std::span<const OptionMeaning> download_options() { return kDownloadOptions; }
std::span<const ExitStatusMeaning> download_exit_statuses() { return kDownloadExitStatuses; }
std::span<const OptionMeaning> convert_options() { return kConvertOptions; }
std::span<const ExitStatusMeaning> convert_exit_statuses() { return kConvertExitStatuses; }

Text option_lines(std::span<const OptionMeaning> options, int32_t column)
{
    std::string lines;
    for (const OptionMeaning& option : options) {
        append_entry(lines, option.name, option.meaning, static_cast<std::size_t>(column));
    }
    return Text(std::move(lines));
}

Text exit_status_lines(std::span<const ExitStatusMeaning> statuses)
{
    std::string lines;
    for (const ExitStatusMeaning& status : statuses) {
        append_entry(lines, std::to_string(status.status), status.meaning, 8);
    }
    return Text(std::move(lines));
}

}  // namespace kevra::ui::console
