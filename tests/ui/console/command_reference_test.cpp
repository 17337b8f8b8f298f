#include "ui/console/command_reference.h"

#include <gtest/gtest.h>

namespace kevra::ui::console {
namespace {

TEST(OptionLinesTest, AlignsAndWrapsEachMeaning)
{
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
        EXPECT_EQ(option_lines({&c.option, 1}, c.column), Text(c.lines));
    }
}

TEST(ExitStatusLinesTest, ListsEveryStatusWithItsMeaning)
{
    const ExitStatusMeaning statuses[] = {{0, "Done."}, {130, "Stopped."}};
    EXPECT_EQ(exit_status_lines(statuses), Text("  0     Done.\r\n  130   Stopped.\r\n"));
}

}  // namespace
}  // namespace kevra::ui::console
