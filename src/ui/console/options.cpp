#include "ui/console/options.h"

#include <optional>
#include <string_view>

#include "lookup/lookup_lyric.h"

namespace kevra::ui::console {

const char kUsage[] = "usage: kevra-cli [--output beside|lrc|DIR] [--source auto|form|keyword] [--open] FOLDER\r\n";

const char kHelp[] =
    "usage: kevra-cli [--output beside|lrc|DIR] [--source auto|form|keyword] [--open] FOLDER\r\n"
    "\r\n"
    "Fetches the lyric of every MP3 song in FOLDER (not in its sub-folders) and writes\r\n"
    "it as a .lrc file named after the song.\r\n"
    "\r\n"
    "  --output beside   write the lyric files beside the songs (the default)\r\n"
    "  --output lrc      write them into the folder \"lrc\" inside FOLDER\r\n"
    "  --output DIR      write them into DIR, which is created when missing\r\n"
    "                    (write ./lrc for a folder of that name here)\r\n"
    "  --source auto     for every song ask the site that answers an echo faster\r\n"
    "                    (the default)\r\n"
    "  --source form     ask the form site for every song\r\n"
    "  --source keyword  ask the keyword site for every song\r\n"
    "  --open            show the output folder in the file manager at the end\r\n"
    "  --help            show this help and exit\r\n"
    "  --version         show the version and exit\r\n"
    "\r\n"
    "The log goes to standard output; a progress bar goes to standard error when that\r\n"
    "is a terminal. Ctrl+C stops after the song in hand; a second Ctrl+C at once.\r\n"
    "\r\n"
    "Exit status: 0 when every song got its lyric file (empty when nothing was found)\r\n"
    "or kept the one it had, 1 when a lyric file could not be written, 2 for bad usage\r\n"
    "or a FOLDER that cannot be read, 3 when every lyric file was written but a site\r\n"
    "did not answer properly for some song (the log names it, and its lyric file is\r\n"
    "empty), 130 after Ctrl+C.\r\n";

namespace {

std::optional<int32_t> source_named(std::string_view name)
{
    if (name == "auto") {
        return kSourceByProbe;
    }
    if (name == "form") {
        return kSourceFormSite;
    }
    if (name == "keyword") {
        return kSourceKeywordSite;
    }
    return std::nullopt;
}

void set_output(RunOptions& options, const Text& value)
{
    if (value.view() == "beside") {
        options.output_place = OutputPlace::BesideSongs;
    } else if (value.view() == "lrc") {
        options.output_place = OutputPlace::LrcSubfolder;
    } else {
        options.output_place = OutputPlace::Custom;
        options.custom_output_folder = value;
    }
}

ParsedArguments bad_usage(std::string_view what, const Text& argument = {})
{
    ParsedArguments parsed;
    parsed.error = concat_text(what, argument);
    return parsed;
}

// An option word, split into its name and the value written after "=" in it.
struct OptionWord {
    std::string_view name;
    std::optional<Text> value;
};

OptionWord option_word(const Text& argument)
{
    const std::string_view word = argument.view();
    const auto equals = word.find('=');
    if (equals == std::string_view::npos) {
        return {word, std::nullopt};
    }
    return {word.substr(0, equals), Text(word.substr(equals + 1))};
}

}  // namespace

ParsedArguments parse_arguments(const std::vector<Text>& arguments)
{
    for (const Text& argument : arguments) {
        if (argument.view() == "--") {
            break;
        }
        if (argument.view() == "--help" || argument.view() == "-h") {
            return {Request::Help, {}, {}};
        }
        if (argument.view() == "--version") {
            return {Request::Version, {}, {}};
        }
    }

    ParsedArguments parsed;
    parsed.request = Request::Run;
    RunOptions& options = parsed.options;
    bool have_folder = false;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Text& argument = arguments[i];
        const bool is_option = !options_ended && argument.view().size() > 1 && argument.view().front() == '-';
        if (!options_ended && argument.view() == "--") {
            options_ended = true;
            continue;
        }
        if (!is_option) {
            if (have_folder) {
                return bad_usage("more than one FOLDER: ", argument);
            }
            options.folder = argument;
            have_folder = true;
            continue;
        }
        OptionWord word = option_word(argument);
        if (word.name == "--open" && !word.value) {
            options.open_file_manager = true;
            continue;
        }
        if (word.name != "--output" && word.name != "--source") {
            return bad_usage("unknown option ", argument);
        }
        if (!word.value) {
            if (i + 1 >= arguments.size()) {
                return bad_usage(concat_text("option ", word.name, " needs a value"));
            }
            word.value = arguments[++i];
        }
        if (word.value->empty()) {
            return bad_usage(concat_text("option ", word.name, " needs a value"));
        }
        if (word.name == "--output") {
            set_output(options, *word.value);
            continue;
        }
        const std::optional<int32_t> source = source_named(word.value->view());
        if (!source) {
            return bad_usage("--source takes auto, form or keyword, not ", *word.value);
        }
        options.source = *source;
    }
    if (!have_folder) {
        return bad_usage("no FOLDER given");
    }
    return parsed;
}

}  // namespace kevra::ui::console
