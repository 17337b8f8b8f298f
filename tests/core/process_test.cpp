/*
 * Checks how command lines are split into words and quoted, and that started programs receive
 * their arguments. command_line_words follows the Windows rules for blanks, quotes and
 * backslashes, and quote_argument must make any Text come back from it as one word. run_program
 * then starts the helper program named by KEVRA_ARGUMENT_ECHO. Its first argument is a record
 * file, which the tests read back to see what the program received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/os_text.h"
#include "core/process.h"
#include "support/temp_folder.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using testing::read_whole_file;
using testing::TempFolder;
using testing::utf8_chars;

std::vector<std::string> words_of(const Text& line)
{
    std::vector<std::string> words;
    // Converting to std::string lets results be compared with plain string literals.
    for (const Text& word : command_line_words(line)) {
        words.push_back(word.str());
    }
    return words;
}

TEST(CommandLineWords, FollowsTheWindowsRules)
{
    // a\\b keeps both backslashes, since no quote follows them. In "a\\" the even run before the
    // quote halves to one backslash and the quote still closes. In a\"b the odd run escapes the
    // quote, giving a"b. In the last row the backslash escapes the closing quote, so the word
    // becomes /n,/root,D:\Lyrics".
    const struct {
        const char* name;
        Text line;
        std::vector<std::string> words;
    } cases[] = {
        {"empty", "", {}},
        {"blanks only", " \t ", {}},
        {"blanks separate", "  a b\tc  ", {"a", "b", "c"}},
        {"quotes group", "\"a b\" c", {"a b", "c"}},
        {"quotes inside a word", "a\"b c\"d", {"ab cd"}},
        {"empty quotes are a word", "a \"\" b", {"a", "", "b"}},
        {"quote left open", "\"a b", {"a b"}},
        {"backslashes alone are literal", "a\\\\b c\\", {"a\\\\b", "c\\"}},
        {"even backslashes before a quote", "\"a\\\\\" b", {"a\\", "b"}},
        {"odd backslashes before a quote", "a\\\"b", {"a\"b"}},
        {"three backslashes before a quote", "a\\\\\\\"b", {"a\\\"b"}},
        {"second byte 0x5C is no backslash", "\x95\x5C\"x y\"", {"\x95\x5Cx y"}},
        {"explorer's folder argument", "explorer /n,/root,\"D:\\Lyrics\\\"", {"explorer", "/n,/root,D:\\Lyrics\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(words_of(c.line), c.words);
    }
}

// Arguments that a command line must carry unchanged.
const struct {
    const char* name;
    std::u8string_view utf8;
} kArguments[] = {
    {"plain", u8"song"},
    {"spaces", u8"two words"},
    {"tab", u8"a\tb"},
    {"empty", u8""},
    {"quotes", u8"say \"hi\""},
    {"folder with a trailing backslash", u8"C:\\My Music\\"},
    {"backslash before a quote", u8"a\\\"b"},
    {"backslashes inside", u8"a\\\\b c"},
    {"GBK", u8"歌词 文件"},
    {"second byte 0x5C before a quote", u8"昞\""},
    {"Korean", u8"한국 노래"},
    {"emoji", u8"🎵"},
};

TEST(QuoteArgument, GivesTheArgumentBack)
{
    std::string line = "program";
    std::vector<std::string> expected = {"program"};
    for (const auto& argument : kArguments) {
        SCOPED_TRACE(argument.name);
        const Text text = utf8_to_text(utf8_chars(argument.utf8));
        // Each argument must come back as exactly one word alone, and again inside one long line,
        // so that its quoting does not spill into the next word.
        EXPECT_EQ(words_of(quote_argument(text)), std::vector<std::string>{text.str()});
        line += " " + quote_argument(text).str();
        expected.push_back(text.str());
    }
    EXPECT_EQ(words_of(Text(line)), expected);
}

// A lead byte without its second byte neither takes the blank after it, nor the
// closing quotation mark, nor the backslash that escapes a quotation mark after it.
TEST(QuoteArgument, LeadByteWithoutSecondByteComesBack)
{
    const struct {
        const char* name;
        std::string_view bytes;
    } cases[] = {
        {"at the end of a plain word", "a\x81"},
        {"at the end of a quoted word", "a \x81"},
        {"alone", "\xFE"},
        {"before a quotation mark", "\x81\""},
        {"before a blank and a quotation mark", "\x81 \"x"},
        {"a pair, then a lone one before a quotation mark", "\xB8\xE8\x81\"\""},
        {"before a backslash at the end", "a b\x81\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Text argument(c.bytes);
        // Quoting the argument twice and adding "next" shows whether a lone lead byte swallowed a
        // following blank, quote or backslash, since the words would then run together.
        const Text line = concat_text(quote_argument(argument), " ", quote_argument(argument), " next");
        EXPECT_EQ(words_of(line), (std::vector<std::string>{argument.str(), argument.str(), "next"}));
    }
}

TEST(QuoteArgument, LeavesPlainWordsAlone)
{
    EXPECT_EQ(quote_argument("explorer"), Text("explorer"));
    EXPECT_EQ(quote_argument("C:\\a\\b"), Text("C:\\a\\b"));
    // An empty argument becomes two quotes, because only quotes make an empty word; an empty line
    // gives no words at all.
    EXPECT_EQ(quote_argument(""), Text("\"\""));
}

// The helper's path comes from the build, as a macro.
const Text kEcho = KEVRA_ARGUMENT_ECHO;

std::vector<std::string> received_arguments(const Text& record_file)
{
    std::vector<std::string> arguments;
    const std::string record = read_whole_file(record_file).bytes;
    // Each argument in the record ends with a zero byte, and bytes after the last zero are not
    // taken, so "a\0b\0" gives a and b.
    for (std::size_t start = 0, end; (end = record.find('\0', start)) != std::string::npos; start = end + 1) {
        arguments.push_back(record.substr(start, end - start));
    }
    return arguments;
}

TEST(RunProgram, StartedProgramReceivesEveryArgument)
{
    TempFolder folder;
    const Text record = folder.child("arguments");
    Text line = concat_text(quote_argument(kEcho), " ", quote_argument(record));
    for (const auto& argument : kArguments) {
        line = concat_text(line, " ", quote_argument(utf8_to_text(utf8_chars(argument.utf8))));
    }
    // Passing true makes run_program wait for the program, so the record is read only after it has
    // run.
    ASSERT_TRUE(run_program(line, true));
    const std::vector<std::string> received = received_arguments(record);
    // The record holds only the arguments after its own path, one per row of kArguments, as UTF-8
    // bytes.
    ASSERT_EQ(received.size(), std::size(kArguments));
    for (std::size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(kArguments[i].name);
        EXPECT_EQ(received[i], utf8_chars(kArguments[i].utf8));
    }
}

TEST(RunProgram, WithoutWaitingTheProgramRunsOn)
{
    TempFolder folder;
    const Text record = folder.child("arguments");
    ASSERT_TRUE(run_program(concat_text(quote_argument(kEcho), " ", quote_argument(record), " started"), false));
    // The program finishes on its own; give it as long as a slow machine needs.
    for (int i = 0; i < 600 && !read_whole_file(record).exists; ++i) {
        // At most 600 waits of 50 ms, 30 seconds in all.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(received_arguments(record), std::vector<std::string>{"started"});
}

TEST(RunProgram, FailsWhenNothingCanBeStarted)
{
    const struct {
        const char* name;
        Text line;
    } cases[] = {
        {"missing program", "kevra-no-such-program --flag"},
        {"empty line", ""},
        {"blanks only", "   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The waiting and the non-waiting mode must both report failure.
        EXPECT_FALSE(run_program(c.line, false));
        EXPECT_FALSE(run_program(c.line, true));
    }
}

}  // namespace
}  // namespace kevra
