#include "ui/console/options.h"

#include <optional>
#include <string_view>

#include "lookup/lrclib.h"
#include "ui/console/command_reference.h"
#include "ui/settings_file.h"

namespace kevra::ui::console {

const char kUsage[] =
    "usage: kevra-cli [--output beside|lrc|DIR] [--source auto|keyword|form|lrclib] [--lrclib URL]\r\n"
    "                 [--keyword-site HOST[:PORT]] [--form-site HOST[:PORT]] [--jobs N]\r\n"
    "                 [--formats LIST] [--subfolders] [--skip-existing] [--open] FOLDER\r\n";

Text help_text()
{
    return concat_text(kUsage,
    "\r\n"
    "Fetches the lyric of every song in FOLDER (MP3 songs directly in FOLDER unless\r\n"
    "--formats and --subfolders say otherwise) and writes it as a .lrc file named\r\n"
    "after the song.\r\n"
    "\r\n", option_lines(download_options(), 20),
    "\r\n"
    "Sources: LRCLIB (", built_in_lrclib_url(), ") is an open lyric database; it is asked for\r\n"
    "the song's title and singer as its tags write them, and its length in seconds\r\n"
    "when known. The keyword and form sites are the two lyric sites Kevra was first\r\n"
    "made for; this build names them only if it was built with their hosts, and a\r\n"
    "setting or option can name them. With --source auto a site whose host is under\r\n"
    "\".invalid\" (the default) is not asked; when both are named, the one that answers\r\n"
    "an echo faster is asked for each song. The log names the source of every lyric.\r\n"
    "\r\n"
    "Settings file: ", settings_file_path().empty() ? Text("none (no home folder)") : settings_file_path(), "\r\n"
    "(on Linux $XDG_CONFIG_HOME/kevra/kevra.conf, else ~/.config/kevra/kevra.conf;\r\n"
    "on Windows %APPDATA%\\Kevra\\kevra.ini), a missing file changes nothing. Lines of\r\n"
    "\"key = value\" with the keys source, lrclib, keyword_site, form_site, jobs and\r\n"
    "formats (values as for the options above), subfolders and skip_existing (yes or\r\n"
    "no); lines beginning with # are comments. Options win over the file. An unknown\r\n"
    "key or a bad value is an error (exit status 2).\r\n"
    "\r\n"
    "The log goes to standard output; a progress bar goes to standard error when that\r\n"
    "is a terminal. Ctrl+C stops the run at once: the lyric files written so far stay,\r\n"
    "the other songs' files are left as they were; a second Ctrl+C ends the program.\r\n"
    "\r\n"
    "Exit status:\r\n", exit_status_lines(download_exit_statuses()));
}

namespace {

// The lyric setting key that an option sets, or nothing.
std::optional<std::string> setting_key(std::string_view option)
{
    if (option == "--source") {
        return "source";
    }
    if (option == "--lrclib") {
        return "lrclib";
    }
    if (option == "--keyword-site") {
        return "keyword_site";
    }
    if (option == "--form-site") {
        return "form_site";
    }
    if (option == "--jobs") {
        return "jobs";
    }
    if (option == "--formats") {
        return "formats";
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
        if ((word.name == "--subfolders" || word.name == "--skip-existing") && !word.value) {
            options.settings.push_back({word.name == "--subfolders" ? "subfolders" : "skip_existing", "yes"});
            continue;
        }
        const std::optional<std::string> key = setting_key(word.name);
        if (word.name != "--output" && !key) {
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
        // Checked here against settings of no use, so that a bad value is bad usage.
        Settings checked;
        if (const std::optional<Text> problem = set_setting(checked, *key, *word.value)) {
            return bad_usage(concat_text(word.name, " ", *problem));
        }
        options.settings.push_back({*key, *word.value});
    }
    if (!have_folder) {
        return bad_usage("no FOLDER given");
    }
    return parsed;
}

Settings with_options(Settings settings, const RunOptions& options)
{
    for (const SettingChange& change : options.settings) {
        set_setting(settings, change.key, change.value);
    }
    return settings;
}

}  // namespace kevra::ui::console
