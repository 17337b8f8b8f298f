#include "ui/console/options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kevra::ui::console {
namespace {

std::vector<Text> words(std::initializer_list<const char*> list)
{
    std::vector<Text> result;
    for (const char* word : list) {
        result.emplace_back(word);
    }
    return result;
}

TEST(ParseArgumentsTest, RunsWithWhatTheOptionsSay)
{
    struct Case {
        const char* name;
        std::vector<Text> arguments;
        OutputPlace place;
        Text custom;
        int32_t source;
        bool open;
        Text folder;
    };
    const Case cases[] = {
        {"defaults", words({"songs"}), OutputPlace::BesideSongs, {}, 0, false, "songs"},
        {"lrc folder, form site, open", words({"--output", "lrc", "--source", "form", "--open", "songs"}),
         OutputPlace::LrcSubfolder, {}, 1, true, "songs"},
        {"options after the folder, with =", words({"songs", "--output=/tmp/out", "--source=keyword"}),
         OutputPlace::Custom, "/tmp/out", 2, false, "songs"},
        {"the last --output counts", words({"--output", "out", "--output", "beside", "songs"}),
         OutputPlace::BesideSongs, "out", 0, false, "songs"},
        {"auto is the choice by probe", words({"--source", "keyword", "--source", "auto", "songs"}),
         OutputPlace::BesideSongs, {}, 0, false, "songs"},
        {"-- lets a folder begin with a dash", words({"--", "-songs"}), OutputPlace::BesideSongs, {}, 0, false,
         "-songs"},
        {"a lone dash is a folder", words({"-"}), OutputPlace::BesideSongs, {}, 0, false, "-"},
        {"GBK folder name", words({"歌曲"}), OutputPlace::BesideSongs, {}, 0, false, "歌曲"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedArguments parsed = parse_arguments(c.arguments);
        ASSERT_EQ(parsed.request, Request::Run) << parsed.error.str();
        EXPECT_EQ(parsed.options.output_place, c.place);
        EXPECT_EQ(parsed.options.custom_output_folder, c.custom);
        EXPECT_EQ(parsed.options.source, c.source);
        EXPECT_EQ(parsed.options.open_file_manager, c.open);
        EXPECT_EQ(parsed.options.folder, c.folder);
    }
}

TEST(ParseArgumentsTest, HelpAndVersionWinOverEverythingElse)
{
    EXPECT_EQ(parse_arguments(words({"--bogus", "--help"})).request, Request::Help);
    EXPECT_EQ(parse_arguments(words({"-h"})).request, Request::Help);
    EXPECT_EQ(parse_arguments(words({"a", "b", "--version"})).request, Request::Version);
    // After "--" they are folder names.
    EXPECT_EQ(parse_arguments(words({"--", "--help"})).options.folder, Text("--help"));
}

TEST(ParseArgumentsTest, BadUsageSaysWhatIsWrong)
{
    struct Case {
        const char* name;
        std::vector<Text> arguments;
        const char* error;
    };
    const Case cases[] = {
        {"nothing", {}, "no FOLDER given"},
        {"options only", words({"--open"}), "no FOLDER given"},
        {"unknown option", words({"--fast", "songs"}), "unknown option --fast"},
        {"a value for a flag", words({"--open=yes", "songs"}), "unknown option --open=yes"},
        {"unknown source", words({"--source", "web", "songs"}), "--source takes auto, form or keyword, not web"},
        {"source numbers are not names", words({"--source=1", "songs"}), "--source takes auto, form or keyword, not 1"},
        {"value missing at the end", words({"songs", "--source"}), "option --source needs a value"},
        {"empty value", words({"--output=", "songs"}), "option --output needs a value"},
        {"two folders", words({"a", "b"}), "more than one FOLDER: b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedArguments parsed = parse_arguments(c.arguments);
        EXPECT_EQ(parsed.request, Request::BadUsage);
        EXPECT_EQ(parsed.error, Text(c.error));
    }
}

}  // namespace
}  // namespace kevra::ui::console
