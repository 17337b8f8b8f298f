#pragma once
// What the command line "kevra-cli convert [--to gbk|utf-8] SOURCE OUTPUT" asks for.

#include <vector>

#include "convert/lyric_conversion.h"
#include "core/text.h"

namespace kevra::ui::console {

// The word that makes the first argument a conversion instead of a download run.
inline constexpr char kConvertCommand[] = "convert";

struct ConvertOptions {
    TargetEncoding target = TargetEncoding::Gbk;
    Text source;
    Text output;
};

enum class ConvertRequest {
    Run,
    Help,
    BadUsage,
};

struct ParsedConvertArguments {
    ConvertRequest request = ConvertRequest::BadUsage;
    ConvertOptions options;
    // For BadUsage: what is wrong, one line without line break.
    Text error;
};

// Reads the arguments after "convert". The option may come before, between or after
// the folders, as "--to VALUE" or "--to=VALUE"; "--" ends the options. --help wins over
// everything else.
ParsedConvertArguments parse_convert_arguments(const std::vector<Text>& arguments);

// The conversion's usage line, ended by a line break.
extern const char kConvertUsage[];
// Its part of the --help text, starting with its usage line.
Text convert_help_text();

}  // namespace kevra::ui::console
