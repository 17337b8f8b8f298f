// The table of settings: its defaults, its values and its keys, as every reader of
// settings takes them.

#include "run/setting_table.h"

#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lookup/lrclib.h"
#include "lookup/source_table.h"
#include "support/same_settings.h"

namespace kevra {
namespace {

using testing::same_settings;

// Settings with every field away from its default, so that a change of any shows.
Settings unusual_settings()
{
    Settings settings;
    settings.source = "form";
    settings.lrclib_url = "http://127.0.0.1:3000";
    settings.sites = {"kw.example.com", "fm.example.com:81"};
    settings.jobs = 7;
    settings.formats = every_format();
    settings.subfolders = true;
    settings.skip_existing = true;
    return settings;
}

TEST(SettingTable, EveryDefaultIsAGoodValueAndTheDefaultsAreTheBuildsOwn)
{
    // Each row's own default text must pass its setter. The setter returns nullopt on success and
    // an error text otherwise, the same convention set_setting follows.
    for (const SettingRow& row : setting_rows()) {
        SCOPED_TRACE(std::string(row.key));
        Settings settings;
        EXPECT_EQ(row.set(settings, Text(row.default_value)), std::nullopt);
    }
    // default_settings must agree field by field with the build's own constants.
    const Settings defaults = default_settings();
    EXPECT_EQ(defaults.source, "auto");
    EXPECT_EQ(defaults.lrclib_url, built_in_lrclib_url());
    EXPECT_EQ(defaults.sites.keyword_site, built_in_lyric_sites().keyword_site);
    EXPECT_EQ(defaults.sites.form_site, built_in_lyric_sites().form_site);
    EXPECT_EQ(defaults.jobs, kDefaultJobs);
    EXPECT_EQ(defaults.formats, kMp3Only);
    EXPECT_FALSE(defaults.subfolders);
    EXPECT_FALSE(defaults.skip_existing);
}

TEST(SettingTable, EachKeyAndOptionNamesOneRow)
{
    std::set<std::string_view> keys;
    std::set<std::string_view> options;
    for (const SettingRow& row : setting_rows()) {
        SCOPED_TRACE(std::string(row.key));
        // insert(...).second is false for a repeat, so a duplicated key or option fails here.
        EXPECT_TRUE(keys.insert(row.key).second);
        EXPECT_TRUE(options.insert(row.option).second);
        // Both lookups must return the address of this very row in the table.
        EXPECT_EQ(setting_of_key(row.key), &row);
        EXPECT_EQ(setting_of_option(row.option), &row);
        EXPECT_TRUE(is_setting_key(row.key));
    }
}

TEST(SettingTable, TheSourcesTheHelpShowsAreAutoAndEveryRowOfTheSourceTable)
{
    const SettingRow* row = setting_of_key("source");
    ASSERT_NE(row, nullptr);
    // The expected help text is auto followed by each source kind's name in table order, separated
    // by bars.
    std::string shown = "auto";
    for (const SourceKind& kind : source_kinds()) {
        shown += "|" + std::string(kind.name);
    }
    EXPECT_EQ(row->values, shown);
    std::string_view values = row->values;
    // Every name in the help text, split at each bar, must be accepted and stored verbatim. The
    // last name has no bar after it, so npos empties values and ends the loop.
    while (!values.empty()) {
        const std::size_t bar = values.find('|');
        const std::string_view name = values.substr(0, bar);
        values = bar == std::string_view::npos ? std::string_view() : values.substr(bar + 1);
        SCOPED_TRACE(std::string(name));
        Settings settings;
        EXPECT_EQ(set_setting(settings, "source", Text(name)), std::nullopt);
        EXPECT_EQ(settings.source, name);
    }
}

TEST(SettingTable, ABadValueChangesNothing)
{
    for (const SettingRow& row : setting_rows()) {
        SCOPED_TRACE(std::string(row.key));
        Settings settings = unusual_settings();
        // "?" must be refused by every row. Because no field of unusual_settings sits at its
        // default, same_settings would show any field the failed set touched.
        EXPECT_NE(set_setting(settings, row.key, "?"), std::nullopt);
        EXPECT_TRUE(same_settings(settings, unusual_settings()));
    }
}

TEST(SetSetting, AKeyThatIsNoSettingChangesNothing)
{
    // Near misses of real keys: keys are matched exactly, with no case folding, no trimming, no
    // option spelling, and nothing outside the table.
    const struct {
        const char* name;
        std::string_view key;
    } cases[] = {
        {"an unknown word", "colour"},
        {"a key in capitals", "Source"},
        {"the option's spelling", "keyword-site"},
        {"the option itself", "--jobs"},
        {"a key with a blank after it", "jobs "},
        {"a window's folder", "last_scan_folder"},
        {"no key", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings = unusual_settings();
        EXPECT_FALSE(is_setting_key(c.key));
        // The error is the key appended to a fixed prefix, even when the key is empty.
        EXPECT_EQ(set_setting(settings, c.key, "1"), concat_text("is no setting: ", Text(c.key)));
        EXPECT_TRUE(same_settings(settings, unusual_settings()));
    }
}

}  // namespace
}  // namespace kevra
