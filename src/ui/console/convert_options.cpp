/*
 * Holds the convert command's usage and help text and turns its arguments into
 * ParsedConvertArguments. Parsing takes two passes. The first only looks for a help request before
 * any "--". The second reads --to, collects the folders and returns an error text as soon as
 * something is wrong.
 */
#include "ui/console/convert_options.h"

#include <string_view>

#include "ui/console/command_reference.h"

namespace kevra::ui::console {

const char kConvertUsage[] = "usage: kevra-cli convert [--to gbk|utf-8] SOURCE OUTPUT\r\n";

Text convert_help_text()
{
    // Option meanings start at column 14 and wrap under it.
    return concat_text(kConvertUsage,
    "\r\n"
    "Converts every lyric file (*.lrc, *.txt) in the folder SOURCE (not in its\r\n"
    "sub-folders) and writes it under the same name into the folder OUTPUT, which is\r\n"
    "created when missing and may not be SOURCE itself. SOURCE is never changed.\r\n"
    "\r\n", option_lines(convert_options(), 14),
    "\r\n"
    "A file's encoding is decided by its byte order mark (UTF-8, UTF-16LE, UTF-16BE);\r\n"
    "without one, bytes that are valid UTF-8 and hold more than ASCII are UTF-8, even\r\n"
    "where the same bytes would also be valid GBK; then valid GBK or GB18030 bytes are\r\n"
    "GBK. A file already in the target encoding is copied byte for byte; one of no\r\n"
    "encoding recognized is copied unchanged and named in the log. Line ends are kept.\r\n"
    "A FOLDER named convert for a download run is written ./convert.\r\n"
    "\r\n"
    "Exit status of a conversion:\r\n", exit_status_lines(convert_exit_statuses()));
}

namespace {

ParsedConvertArguments bad_usage(const Text& what)
{
    ParsedConvertArguments parsed;
    parsed.error = what;
    return parsed;
}

}  // namespace

ParsedConvertArguments parse_convert_arguments(const std::vector<Text>& arguments)
{
    // Help wins over every other argument, even one the second pass would reject: "convert --bad
    // -h" shows the help.
    for (const Text& argument : arguments) {
        if (argument.view() == "--") {
            break;
        }
        if (argument.view() == "--help" || argument.view() == "-h") {
            return {ConvertRequest::Help, {}, {}};
        }
    }

    ParsedConvertArguments parsed;
    parsed.request = ConvertRequest::Run;
    std::vector<Text> folders;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i].view();
        if (!options_ended && word == "--") {
            options_ended = true;
            continue;
        }
        // After "--", and for "-" alone or any word not starting with "-", the argument counts as
        // a folder.
        if (options_ended || word.size() <= 1 || word.front() != '-') {
            folders.push_back(arguments[i]);
            continue;
        }
        std::string_view value;
        if (word == "--to") {
            if (i + 1 >= arguments.size()) {
                return bad_usage("option --to needs a value");
            }
            // The next argument is taken as the value whatever it holds, so "--to --" reports "--"
            // as the bad value.
            value = arguments[++i].view();
        } else if (word.starts_with("--to=")) {
            // For "--to=utf-8", the value is "utf-8", what follows the five characters of "--to=".
            value = word.substr(5);
        } else {
            return bad_usage(concat_text("unknown option ", word));
        }
        // A later --to overrides an earlier one.
        if (value == "gbk") {
            parsed.options.target = TargetEncoding::Gbk;
        } else if (value == "utf-8") {
            parsed.options.target = TargetEncoding::Utf8;
        } else {
            return bad_usage(concat_text("--to takes gbk or utf-8, not ", value));
        }
    }
    // Exactly two folders are needed: the first is SOURCE, the second OUTPUT.
    if (folders.size() != 2) {
        return bad_usage(folders.size() < 2 ? "convert needs SOURCE and OUTPUT" : "more than two folders given");
    }
    parsed.options.source = folders[0];
    parsed.options.output = folders[1];
    return parsed;
}

}  // namespace kevra::ui::console
