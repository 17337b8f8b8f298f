#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/process.h"
#include "ui/file_manager.h"

namespace kevra::ui {
namespace {

using ::testing::ElementsAre;

// The command line is split into words by the rules the process start uses, so the
// folder must come through as one argument whatever it holds.
TEST(FileManagerCommand, OpensTheFolderWithItsSeparatorAsOneArgument)
{
    struct Case {
        const char* name;
        Text folder;
        Text argument;
    };
    const Case cases[] = {
        {"a folder gets its separator", "/home/me/Lyrics", "/home/me/Lyrics/"},
        {"a folder with its separator keeps one", "/home/me/Lyrics/", "/home/me/Lyrics/"},
        {"spaces and quotation marks", "/home/me/My \"Lyrics\"", "/home/me/My \"Lyrics\"/"},
        {"an empty folder opens the root", "", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextArray words = command_line_words(file_manager_command(c.folder));
        EXPECT_THAT(std::vector<Text>(words.begin(), words.end()), ElementsAre(Text("xdg-open"), c.argument));
    }
}

}  // namespace
}  // namespace kevra::ui
