/*
 * Builds the download command's usage and help texts and parses its arguments into RunOptions. The
 * usage line and the settings-file paragraph are both generated from setting_rows(), so each
 * setting's option and key appear without being listed by hand. parse_arguments first scans for
 * --help or --version up to "--". A second pass then sorts each word into the folder, --open, a
 * flag, --output or a valued setting, and checks each value against a scratch Settings so that a
 * bad one becomes bad usage.
 */
#include "ui/console/options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookup/lrclib.h"
#include "run/setting_table.h"
#include "ui/console/command_reference.h"
#include "ui/settings_file.h"

namespace kevra::ui::console {

namespace {

constexpr std::string_view kUsageStart = "usage: kevra-cli";

// "a, b and c".
std::string listed_with_and(const std::vector<std::string_view>& items)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // For three items the separators are nothing before the first, ", " before the second and
        // " and " before the last, giving "a, b and c"; one item gives just "a".
        list += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        list += items[i];
    }
    return list;
}

// The help's paragraph on the settings file after its path, as one line for
// wrapped_lines: the keys it lists are the settings' rows.
std::string settings_file_paragraph()
{
    std::vector<std::string_view> value_keys;
    std::vector<std::string_view> flag_keys;
    // Each row goes to flag_keys or value_keys, keeping the table's order within each list.
    for (const SettingRow& row : setting_rows()) {
        (is_flag(row) ? flag_keys : value_keys).push_back(row.key);
    }
    return "(on Linux $XDG_CONFIG_HOME/kevra/kevra.conf, else ~/.config/kevra/kevra.conf; on Windows "
           "%APPDATA%\\Kevra\\kevra.ini), a missing file changes nothing. Lines of \"key = value\" with the keys " +
           listed_with_and(value_keys) + " (values as for the options above), " + listed_with_and(flag_keys) +
           " (yes or no); lines beginning with # are comments. Options win over the file. An unknown key or a bad "
           "value is an error (exit status 2).";
}

}  // namespace

Text usage_text()
{
    // --output comes first and --open and FOLDER come last; between them there is one bracketed
    // part per setting row, and a flag's part has no values.
    std::vector<std::string> parts = {"[--output beside|lrc|DIR]"};
    for (const SettingRow& row : setting_rows()) {
        std::string part = "[" + std::string(row.option);
        if (!is_flag(row)) {
            part += " ";
            part += row.values;
        }
        parts.push_back(part + "]");
    }
    parts.push_back("[--open]");
    parts.push_back("FOLDER");
    // The lines after the first begin under the first option.
    return wrapped_lines(kUsageStart, parts, static_cast<int32_t>(kUsageStart.size() + 1));
}

Text help_text()
{
    return concat_text(usage_text(),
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
    "an echo faster is asked for each song. A song that carries its lyric in its tags\r\n"
    "(ID3v2 USLT or SYLT, a Vorbis comment LYRICS, M4A, WMA or APE lyrics) gets that\r\n"
    "lyric, in UTF-8, without a request. The log names every song's source, or says\r\n"
    "that no source had a lyric for it.\r\n"
    "\r\n"
    "Settings file: ", settings_file_path().empty() ? Text("none (no home folder)") : settings_file_path(), "\r\n",
    wrapped_lines("", words_of(settings_file_paragraph()), 0),
    "\r\n"
    "The log goes to standard output; a progress bar goes to standard error when that\r\n"
    "is a terminal. Ctrl+C stops the run at once: the lyric files written so far stay,\r\n"
    "the other songs' files are left as they were; a second Ctrl+C ends the program.\r\n"
    "\r\n"
    "Exit status:\r\n", exit_status_lines(download_exit_statuses()));
}

namespace {

void set_output(RunOptions& options, const Text& value)
{
    // Any value other than these two words is taken as a folder and kept as given.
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
    // The request is left at its default, BadUsage.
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
    // Only the first = splits: --output=a=b gives the name --output and the value a=b. A word
    // without = has no value, which is not the same as an empty one.
    const auto equals = word.find('=');
    if (equals == std::string_view::npos) {
        return {word, std::nullopt};
    }
    return {word.substr(0, equals), Text(word.substr(equals + 1))};
}

}  // namespace

ParsedArguments parse_arguments(const std::vector<Text>& arguments)
{
    // This pass stops at "--", so a folder after it named --help is not taken as a request; before
    // it, help or version is returned even when other words are bad.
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
        // A lone "-" is not an option and is taken as the folder; after "--" every word is taken
        // as the folder.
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
        const SettingRow* setting = setting_of_option(word.name);
        // A flag given without a value is stored as "yes"; with "=value" it falls through to the
        // unknown-option check below.
        if (setting && is_flag(*setting) && !word.value) {
            options.settings.push_back({std::string(setting->key), "yes"});
            continue;
        }
        // --output has no setting row, so it is let through here by name.
        if (word.name != "--output" && (!setting || is_flag(*setting))) {
            return bad_usage("unknown option ", argument);
        }
        if (!word.value) {
            if (i + 1 >= arguments.size()) {
                return bad_usage(concat_text("option ", word.name, " needs a value"));
            }
            // The value may be the next argument, which is then consumed even when it begins with
            // a dash.
            word.value = arguments[++i];
        }
        // Empty values are refused whether they are written as --x= or given as an empty next
        // argument.
        if (word.value->empty()) {
            return bad_usage(concat_text("option ", word.name, " needs a value"));
        }
        if (word.name == "--output") {
            set_output(options, *word.value);
            continue;
        }
        // Checked here against settings of no use, so that a bad value is bad usage.
        Settings checked;
        // The problem text follows the option's name in the message.
        if (const std::optional<Text> problem = setting->set(checked, *word.value)) {
            return bad_usage(concat_text(word.name, " ", *problem));
        }
        options.settings.push_back({std::string(setting->key), *word.value});
    }
    // Options alone, with no folder, are bad usage.
    if (!have_folder) {
        return bad_usage("no FOLDER given");
    }
    return parsed;
}

}  // namespace kevra::ui::console
