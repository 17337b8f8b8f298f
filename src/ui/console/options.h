#pragma once
// What the command line asks for.

#include <string>
#include <vector>

#include "run/settings.h"
#include "run/program_state.h"
#include "core/text.h"

namespace kevra::ui::console {

struct RunOptions {
    OutputPlace output_place = OutputPlace::BesideSongs;
    // The folder named by --output DIR, as given.
    Text custom_output_folder;
    // The settings that options name (run/setting_table.h), in order, each already
    // checked: they go over the settings file's. A flag names its setting as "yes".
    std::vector<SettingChange> settings;
    bool open_file_manager = false;
    Text folder;
};

enum class Request {
    Run,
    Help,
    Version,
    BadUsage,
};

struct ParsedArguments {
    Request request = Request::BadUsage;
    RunOptions options;
    // For BadUsage: what is wrong, one line without line break.
    Text error;
};

// Reads the arguments after the program's name. Options may come before or after the
// folder, as "--output DIR" or "--output=DIR"; "--" ends the options, so that a folder
// may begin with "-". --help and --version win over everything else, errors included.
ParsedArguments parse_arguments(const std::vector<Text>& arguments);

// The usage line, wrapped within 80 columns and ended by a line break.
Text usage_text();
// The whole --help text, starting with the usage line; it names this build's LRCLIB
// address and the settings file's place.
Text help_text();

}  // namespace kevra::ui::console
