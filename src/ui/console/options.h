#pragma once
// What the command line asks for.

#include <cstdint>
#include <vector>

#include "batch/program_state.h"
#include "core/text.h"

namespace kevra::ui::console {

struct RunOptions {
    OutputPlace output_place = OutputPlace::BesideSongs;
    // The folder named by --output DIR, as given.
    Text custom_output_folder;
    // The lookup's source number: 0 chooses by probe for every song.
    int32_t source = 0;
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

// The usage line, ended by a line break.
extern const char kUsage[];
// The whole --help text, starting with the usage line.
extern const char kHelp[];

}  // namespace kevra::ui::console
