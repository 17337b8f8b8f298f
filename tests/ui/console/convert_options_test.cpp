/*
 * Tests parse_convert_arguments over lists of words. Successful parses must yield the target
 * encoding and both folders. Mistakes must yield BadUsage with the exact error text. --help and -h
 * must win over errors, though not after "--". The cases are tables, each named through
 * SCOPED_TRACE.
 */
#include "ui/console/convert_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/console/argument_words.h"

namespace kevra::ui::console {
namespace {

TEST(ParseConvertArgumentsTest, ReadsTheTargetAndBothFolders)
{
    // --to may come before, between or after the folders, in either spelling, and only the last
    // one counts. After "--", even "--to" is read as a folder.
    const struct {
        const char* name;
        std::vector<Text> arguments;
        TargetEncoding target;
        Text source;
        Text output;
    } cases[] = {
        {"GBK by default", words({"in", "out"}), TargetEncoding::Gbk, "in", "out"},
        {"--to utf-8 first", words({"--to", "utf-8", "in", "out"}), TargetEncoding::Utf8, "in", "out"},
        {"--to= between the folders", words({"in", "--to=utf-8", "out"}), TargetEncoding::Utf8, "in", "out"},
        {"the last --to counts", words({"in", "out", "--to", "utf-8", "--to", "gbk"}), TargetEncoding::Gbk, "in",
         "out"},
        {"-- lets a folder begin with a dash", words({"--", "-in", "--to"}), TargetEncoding::Gbk, "-in", "--to"},
        {"GBK folder names", words({"乱码", "歌词"}), TargetEncoding::Gbk, "乱码", "歌词"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedConvertArguments parsed = parse_convert_arguments(c.arguments);
        // The assertion ends this case when the parse fails, printing the parser's error instead
        // of checking options that were not filled in.
        ASSERT_EQ(parsed.request, ConvertRequest::Run) << parsed.error.str();
        EXPECT_EQ(parsed.options.target, c.target);
        EXPECT_EQ(parsed.options.source, c.source);
        EXPECT_EQ(parsed.options.output, c.output);
    }
}

TEST(ParseConvertArgumentsTest, SaysWhatIsWrong)
{
    // The error texts are matched exactly. An empty "--to=" value leaves the message ending in
    // "not ", while a "--to" with no word after it has its own message.
    const struct {
        const char* name;
        std::vector<Text> arguments;
        const char* error;
    } cases[] = {
        {"no folders", words({}), "convert needs SOURCE and OUTPUT"},
        {"one folder", words({"in"}), "convert needs SOURCE and OUTPUT"},
        {"three folders", words({"a", "b", "c"}), "more than two folders given"},
        {"unknown target", words({"--to", "utf-16", "a", "b"}), "--to takes gbk or utf-8, not utf-16"},
        {"empty target", words({"--to=", "a", "b"}), "--to takes gbk or utf-8, not "},
        {"--to without value", words({"a", "b", "--to"}), "option --to needs a value"},
        {"unknown option", words({"--output", "a", "b"}), "unknown option --output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedConvertArguments parsed = parse_convert_arguments(c.arguments);
        EXPECT_EQ(parsed.request, ConvertRequest::BadUsage);
        EXPECT_EQ(parsed.error, Text(c.error));
    }
}

TEST(ParseConvertArgumentsTest, HelpWinsOverErrorsButNotAfterTheEndOfOptions)
{
    // --help is honoured even after an unknown option. After "--", "--help" is only the source
    // folder, so the parse asks to run.
    EXPECT_EQ(parse_convert_arguments(words({"--bogus", "--help"})).request, ConvertRequest::Help);
    EXPECT_EQ(parse_convert_arguments(words({"-h"})).request, ConvertRequest::Help);
    EXPECT_EQ(parse_convert_arguments(words({"--", "--help", "out"})).request, ConvertRequest::Run);
}

}  // namespace
}  // namespace kevra::ui::console
