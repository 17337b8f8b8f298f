/*
 * Holds the tables of options and exit statuses behind the console help and lays them out as text.
 * The convert tables and all exit statuses are constant arrays. The download options are built on
 * the first call of download_options, with the setting rows placed between the fixed options
 * before and after them. option_lines and exit_status_lines turn each entry into lines through
 * entry_lines, which pads the name to a column and leaves the wrapping to wrapped_lines, fed by
 * words_of.
 */
#include "ui/console/command_reference.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "run/setting_table.h"

namespace kevra::ui::console {

namespace {

// The options that are no setting, before the settings' own.
constexpr OptionMeaning kOptionsBeforeSettings[] = {
    {"--output beside", "Write the lyric files beside the songs (the default)."},
    {"--output lrc", "Write them into the folder lrc inside FOLDER."},
    {"--output DIR",
     "Write them into DIR, which is created when missing; write ./lrc for a folder of that name in the current "
     "directory."},
};

// The options that are no setting, after the settings' own.
constexpr OptionMeaning kOptionsAfterSettings[] = {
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

// A setting's option as the help shows it: the option, then its values unless it is a
// flag.
std::string option_shown(const SettingRow& row)
{
    std::string shown(row.option);
    if (!is_flag(row)) {
        shown += ' ';
        shown += row.values;
    }
    return shown;
}

// The download options, made once: the names of the settings' rows are built, so they
// are kept here for the options to point into.
struct DownloadOptions {
    // Owns the text that the names in options view, so it must live as long as options.
    std::vector<std::string> setting_names;
    std::vector<OptionMeaning> options;
};

DownloadOptions make_download_options()
{
    DownloadOptions made;
    // All names are pushed before any view into them is taken. A push_back that grows the vector
    // can move short strings whose characters sit inside the string object, which would leave
    // earlier views pointing at freed storage.
    for (const SettingRow& row : setting_rows()) {
        made.setting_names.push_back(option_shown(row));
    }
    made.options.assign(std::begin(kOptionsBeforeSettings), std::end(kOptionsBeforeSettings));
    for (std::size_t i = 0; i < setting_rows().size(); ++i) {
        made.options.push_back({made.setting_names[i], setting_rows()[i].help});
    }
    made.options.insert(made.options.end(), std::begin(kOptionsAfterSettings), std::end(kOptionsAfterSettings));
    return made;
}

// The entry's lines: "  " + name, then meaning from column on, its words wrapped.
Text entry_lines(std::string_view name, std::string_view meaning, std::size_t column)
{
    std::string start = "  ";
    start += name;
    // Pads to column when the name leaves at least two spaces before it, else puts two spaces.
    // With column 14 and "--to gbk", start "  --to gbk" has 10 characters and 12 <= 14, so 4
    // spaces bring the meaning to column 14.
    start += start.size() + 2 <= column ? std::string(column - start.size(), ' ') : std::string(2, ' ');
    // The meaning's first word follows start without a space of its own.
    std::vector<std::string> words = words_of(meaning);
    if (!words.empty()) {
        start += words.front();
        words.erase(words.begin());
    }
    // Continuation lines are indented to column, under the meaning's first word.
    return wrapped_lines(start, words, static_cast<int32_t>(column));
}

}  // namespace

std::span<const OptionMeaning> download_options()
{
    // Built on the first call only; the static keeps the names alive behind the span that callers
    // hold.
    static const DownloadOptions options = make_download_options();
    return options.options;
}

std::span<const ExitStatusMeaning> download_exit_statuses() { return kDownloadExitStatuses; }
std::span<const OptionMeaning> convert_options() { return kConvertOptions; }
std::span<const ExitStatusMeaning> convert_exit_statuses() { return kConvertExitStatuses; }

Text option_lines(std::span<const OptionMeaning> options, int32_t column)
{
    std::string lines;
    for (const OptionMeaning& option : options) {
        lines += entry_lines(option.name, option.meaning, static_cast<std::size_t>(column)).view();
    }
    return Text(std::move(lines));
}

Text exit_status_lines(std::span<const ExitStatusMeaning> statuses)
{
    std::string lines;
    for (const ExitStatusMeaning& status : statuses) {
        // Meanings start at column 8: "  0" gets 5 spaces of padding.
        lines += entry_lines(std::to_string(status.status), status.meaning, 8).view();
    }
    return Text(std::move(lines));
}

Text wrapped_lines(std::string_view start, std::span<const std::string> parts, int32_t indent)
{
    std::string lines;
    std::string line(start);
    // A line of the indent alone takes its first part whatever its length.
    bool line_has_part = !start.empty();
    for (const std::string& part : parts) {
        // A line may reach exactly 80 columns. With a 78-character line, a 3-character part makes
        // 82 and moves to a new line, while a 1-character part makes 80 and stays.
        if (line_has_part && line.size() + 1 + part.size() > kLineWidth) {
            lines += line + "\r\n";
            line.assign(static_cast<std::size_t>(indent), ' ');
            line_has_part = false;
        }
        if (line_has_part) {
            line += ' ';
        }
        line += part;
        line_has_part = true;
    }
    // The unfinished last line is flushed here, so even an empty start with no parts gives one
    // line break.
    return Text(lines + line + "\r\n");
}

std::vector<std::string> words_of(std::string_view text)
{
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        words.emplace_back(text.substr(0, space));
        // With no space left, the rest is the last word; a text that ends in a space gives no
        // empty word at its end.
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return words;
}

}  // namespace kevra::ui::console
