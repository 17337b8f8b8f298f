#pragma once
// Every setting once, as a row: its key in the settings file, its kevra-cli option, its
// values as the help shows them, its default, its help line and how a value of it is
// read. The settings file's reader, the option parser, the usage line and the help are
// all made from these rows, so that a new setting is one new row and the places that
// name settings cannot drift apart.

#include <optional>
#include <span>
#include <string_view>

#include "core/text.h"
#include "run/settings.h"

namespace kevra {

// Puts value into the setting's field of settings. When value is not good for it,
// nothing changes and the result says why in words that follow the key's name
// ("takes ..., not VALUE").
using SettingSetter = std::optional<Text> (*)(Settings& settings, const Text& value);

struct SettingRow {
    // As the settings file writes it: "keyword_site".
    std::string_view key;
    // As kevra-cli takes it: "--keyword-site".
    std::string_view option;
    // The option's value as the help shows it: "HOST[:PORT]", "N", "auto|keyword|...".
    // Empty for a yes/no flag, which stands alone on the command line for yes and is
    // written yes or no in the settings file.
    std::string_view values;
    // The setting's value when nothing sets it, as the settings file would write it.
    std::string_view default_value;
    // What the option does, in one or more sentences, as the help shows it.
    std::string_view help;
    SettingSetter set;
};

// Every setting, in the order the help lists them.
std::span<const SettingRow> setting_rows();

// The row of the settings file's key, or nullptr.
const SettingRow* setting_of_key(std::string_view key);
// The row of a kevra-cli option ("--jobs"), or nullptr.
const SettingRow* setting_of_option(std::string_view option);

inline bool is_flag(const SettingRow& row) { return row.values.empty(); }

// A flag's value as the settings file writes it: "yes" or "no", nothing otherwise.
std::optional<bool> yes_or_no(std::string_view value);

}  // namespace kevra
