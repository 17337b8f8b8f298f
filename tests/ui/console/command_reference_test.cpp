/*
 * Tests the help text formatters option_lines, wrapped_lines and exit_status_lines against literal
 * text with CRLF line ends. The tests are tables of cases, each named through SCOPED_TRACE so that
 * a failure says which case broke.
 */
#include "ui/console/command_reference.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kevra::ui::console {
namespace {

TEST(OptionLinesTest, AlignsAndWrapsEachMeaning)
{
    // Names are indented by two spaces. "--open" ends at column 8 and is padded out to column 12.
    // "--keyword-site HOST" already ends at column 21, past 12, so its meaning follows after two
    // spaces.
    const struct {
        const char* name;
        OptionMeaning option;
        int32_t column;
        const char* lines;
    } cases[] = {
        {"short meaning at the column", {"--open", "Show it."}, 12, "  --open    Show it.\r\n"},
        {"name that reaches the column", {"--keyword-site HOST", "The host."}, 12, "  --keyword-site HOST  The host.\r\n"},
        {"words past 80 columns go to the next line at the column",
         {"--x",
          "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen"},
         10,
         "  --x     one two three four five six seven eight nine ten eleven twelve\r\n"
         "          thirteen fourteen fifteen sixteen\r\n"},
        {"a word longer than a line stands alone on its line",
         {"--x", "a 1234567890123456789012345678901234567890123456789012345678901234567890123456789 b"}, 10,
         "  --x     a\r\n"
         "          1234567890123456789012345678901234567890123456789012345678901234567890123456789\r\n"
         "          b\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each option is passed as a span of one.
        EXPECT_EQ(option_lines({&c.option, 1}, c.column), Text(c.lines));
    }
}

TEST(WrappedLinesTest, PutsEachPartAfterTheStartWithinEightyColumns)
{
    // With the 8-column "usage: x", three brackets reach column 8 + 3 × 21 = 71. A fourth bracket
    // would reach 92 and wraps. Eight y's reach exactly 80 and stay on the line.
    const std::string bracket_20 = "[--option-of-twenty]";
    const struct {
        const char* name;
        const char* start;
        std::vector<std::string> parts;
        int32_t indent;
        const char* lines;
    } cases[] = {
        {"parts that fit follow the start on its line", "usage: x", {"[--a]", "B"}, 9, "usage: x [--a] B\r\n"},
        {"a part that would pass the 80th column begins a line at the indent", "usage: x",
         {bracket_20, bracket_20, bracket_20, bracket_20}, 9,
         "usage: x [--option-of-twenty] [--option-of-twenty] [--option-of-twenty]\r\n"
         "         [--option-of-twenty]\r\n"},
        {"a line of exactly 80 columns stays one line", "usage: x",
         {bracket_20, bracket_20, bracket_20, std::string(8, 'y')}, 9,
         "usage: x [--option-of-twenty] [--option-of-twenty] [--option-of-twenty] yyyyyyyy\r\n"},
        {"no start: the first part begins the line without a space", "", {"a", "b"}, 0, "a b\r\n"},
        {"a part longer than a line stands alone", "", {"a", std::string(85, 'z'), "b"}, 2,
         "a\r\n  zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\r\n  b\r\n"},
        {"no parts: the start alone", "usage: x", {}, 9, "usage: x\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapped_lines(c.start, c.parts, c.indent), Text(c.lines));
    }
}

TEST(ExitStatusLinesTest, ListsEveryStatusWithItsMeaning)
{
    // Both meanings start at column 8, since every status is padded to six columns after the
    // two-space indent.
    const ExitStatusMeaning statuses[] = {{0, "Done."}, {130, "Stopped."}};
    EXPECT_EQ(exit_status_lines(statuses), Text("  0     Done.\r\n  130   Stopped.\r\n"));
}

}  // namespace
}  // namespace kevra::ui::console
