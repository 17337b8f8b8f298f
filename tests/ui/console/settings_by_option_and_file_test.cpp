// Every setting is taken alike from kevra-cli's options and from the settings file: a
// good value gives the same settings either way, a bad one the same words.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "run/setting_table.h"
#include "support/same_settings.h"
#include "ui/console/options.h"
#include "ui/settings_file.h"

namespace kevra::ui::console {
namespace {

using kevra::testing::same_settings;

// Used only in expected error texts: read_settings gets its content directly, and its errors begin
// with this path and ":1:".
constexpr const char* kFile = "/home/u/.config/kevra/kevra.conf";

// The command line that sets key to value: a flag stands alone for yes.
std::vector<Text> option_words(const SettingRow& row, const char* value)
{
    // For example, skip_existing gives {--skip-existing, songs}, while jobs with 16 gives {--jobs,
    // 16, songs}.
    std::vector<Text> words = {Text(row.option)};
    if (!is_flag(row)) {
        words.emplace_back(value);
    }
    // The folder word ends the list, so parse_arguments does not stop at "no FOLDER given".
    words.emplace_back("songs");
    return words;
}

// The settings that the options give over a missing settings file.
Settings settings_of_options(const ParsedArguments& parsed)
{
    ProgramState state;
    // The empty file name stands for the missing settings file, so only the option's change
    // applies over the defaults.
    const ProgramSettings loaded = load_program_settings(state, Text(), parsed.options.settings);
    EXPECT_EQ(loaded.error, Text());
    return state.settings;
}

// Sets each key once by option and once by a one-line file, and expects identical Settings from
// both.
TEST(SettingsByOptionAndFile, AGoodValueGivesTheSameSettings)
{
    struct Case {
        const char* name;
        const char* key;
        const char* value;  // a flag's option stands for "yes"
    };
    const Case cases[] = {
        {"the lyric in the tags alone", "source", "embedded"},
        {"the keyword site alone", "source", "keyword"},
        {"the form site alone", "source", "form"},
        {"LRCLIB alone", "source", "lrclib"},
        {"a self-hosted LRCLIB, its ending / dropped", "lrclib", "http://127.0.0.1:3000/lrclib/"},
        {"a keyword site with its port", "keyword_site", "kw.example.com:8080"},
        {"a form site by address", "form_site", "198.18.0.3"},
        {"one song at a time", "jobs", "1"},
        {"the most songs at once", "jobs", "16"},
        {"a list of formats in any case", "formats", "FLAC,m4a"},
        {"every format", "formats", "all"},
        {"every folder below", "subfolders", "yes"},
        {"songs with a lyric left alone", "skip_existing", "yes"},
    };
    // Collects the key each case covered, so the loop after the cases fails when a setting row has
    // no good-value case.
    std::set<std::string_view> keys_tried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fails the case if the table has no row for the key.
        const SettingRow* row = setting_of_key(c.key);
        ASSERT_NE(row, nullptr);
        keys_tried.insert(row->key);

        const ParsedArguments parsed = parse_arguments(option_words(*row, c.value));
        ASSERT_EQ(parsed.request, Request::Run) << parsed.error.str();
        // The same key and value as a one-line file, for example "jobs = 16" and a newline.
        const SettingsRead read = read_settings(concat_text(c.key, " = ", c.value, "\n").view(), kFile);
        ASSERT_EQ(read.error, Text()) << read.error.str();

        const Settings by_option = settings_of_options(parsed);
        EXPECT_TRUE(same_settings(by_option, read.settings));
        // The value must also differ from the default. Otherwise two paths that both ignored it
        // would still agree.
        EXPECT_FALSE(same_settings(by_option, default_settings()));
    }
    // Every row in the table must have been covered by at least one case above.
    for (const SettingRow& row : setting_rows()) {
        EXPECT_TRUE(keys_tried.contains(row.key)) << "no case sets " << row.key;
    }
}

TEST(SettingsByOptionAndFile, ABadValueIsRejectedWithTheSameWords)
{
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        const char* error;  // after the option or the key
    };
    // The error column holds only the shared words; each path adds its own front, the option or
    // the path, line and key.
    const Case cases[] = {
        {"an unknown source", "source", "web", "takes auto, embedded, keyword, form or lrclib, not web"},
        {"source numbers are not names", "source", "1", "takes auto, embedded, keyword, form or lrclib, not 1"},
        {"a source in capitals", "source", "Embedded",
         "takes auto, embedded, keyword, form or lrclib, not Embedded"},
        {"an LRCLIB address without its scheme", "lrclib", "lrclib.net",
         "takes an http:// or https:// address with a host, not lrclib.net"},
        {"an LRCLIB address with a fragment", "lrclib", "https://lrclib.net/#top",
         "takes an http:// or https:// address with a host, not https://lrclib.net/#top"},
        {"a site with a path", "keyword_site", "kw.example.com/x", "takes HOST or HOST:PORT, not kw.example.com/x"},
        {"a site with a bad port", "form_site", "fm.example.com:99999",
         "takes HOST or HOST:PORT, not fm.example.com:99999"},
        {"no songs at once", "jobs", "0", "takes a number from 1 to 16, not 0"},
        {"more songs at once than allowed", "jobs", "17", "takes a number from 1 to 16, not 17"},
        {"a count that is no number", "jobs", "many", "takes a number from 1 to 16, not many"},
        {"an unknown format", "formats", "mp3,aiff",
         "takes mp3, all or a list of mp3,flac,m4a,ogg,opus,wav,wma,ape, not aiff"},
    };
    std::set<std::string_view> keys_tried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingRow* row = setting_of_key(c.key);
        ASSERT_NE(row, nullptr);
        keys_tried.insert(row->key);

        const ParsedArguments parsed = parse_arguments(option_words(*row, c.value));
        EXPECT_EQ(parsed.request, Request::BadUsage);
        // For example: "--jobs takes a number from 1 to 16, not 0".
        EXPECT_EQ(parsed.error, concat_text(row->option, " ", c.error));
        const SettingsRead read = read_settings(concat_text(c.key, " = ", c.value, "\n").view(), kFile);
        // For example: the file path, then ":1: jobs takes a number from 1 to 16, not 0".
        EXPECT_EQ(read.error, concat_text(kFile, ":1: ", c.key, " ", c.error));
        // A rejected line leaves the read settings at the defaults.
        EXPECT_TRUE(same_settings(read.settings, default_settings()));
    }
    // A flag takes no value on the command line; the file's yes and no are tried with
    // the file.
    for (const SettingRow& row : setting_rows()) {
        // Flags are excused, since the command line gives them no value to reject.
        EXPECT_TRUE(is_flag(row) || keys_tried.contains(row.key)) << "no case rejects a value of " << row.key;
    }
}

TEST(SettingsByOptionAndFile, AFlagIsYesAloneAndTakesNoValue)
{
    for (const SettingRow& row : setting_rows()) {
        if (!is_flag(row)) {
            continue;
        }
        SCOPED_TRACE(std::string(row.key));
        // Built inline without option_words, so that no value word can follow the flag.
        const ParsedArguments alone = parse_arguments({Text(row.option), "songs"});
        ASSERT_EQ(alone.request, Request::Run) << alone.error.str();
        // A bare flag becomes exactly one change, its key set to "yes".
        EXPECT_EQ(alone.options.settings, (std::vector<SettingChange>{{std::string(row.key), "yes"}}));
        EXPECT_EQ(alone.options.folder, Text("songs"));

        // Even "yes", the flag's own value, is refused when given after =.
        const ParsedArguments with_value = parse_arguments({concat_text(row.option, "=yes"), "songs"});
        EXPECT_EQ(with_value.error, concat_text("unknown option ", row.option, "=yes"));
        // The word after a flag is no value of it but the folder.
        const ParsedArguments word_after = parse_arguments({Text(row.option), "no"});
        // "no" is taken as the folder, not as a value.
        EXPECT_EQ(word_after.options.folder, Text("no"));
    }
}

}  // namespace
}  // namespace kevra::ui::console
