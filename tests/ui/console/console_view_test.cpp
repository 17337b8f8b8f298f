/*
 * Tests ConsoleView against RecordingConsole, which keeps each stream as a string and lets each
 * test choose which streams are terminals. A third string, screen, interleaves both streams in
 * write order. start_run plays the start of a run. The tests check that the log passes unchanged
 * to standard output. They check the progress bar, drawn with carriage returns on the error stream
 * only when it is a terminal. When the bar shares a terminal with the log, the tests check that it
 * is erased and redrawn around log lines, and that a long name is cut without splitting a
 * character.
 */
#include "ui/console/console_view.h"

#include <string>

#include <gtest/gtest.h>

namespace kevra::ui::console {
namespace {

// A console whose streams are strings; which of them counts as a terminal is the
// test's choice.
class RecordingConsole final : public Console {
public:
    RecordingConsole(bool output_terminal, bool error_terminal)
        : output_terminal_(output_terminal), error_terminal_(error_terminal)
    {
    }
    bool is_terminal(ConsoleStream stream) override
    {
        return stream == ConsoleStream::Output ? output_terminal_ : error_terminal_;
    }
    void write(ConsoleStream stream, const Text& text) override
    {
        (stream == ConsoleStream::Output ? output : error) += text.str();
        // Both streams in the order a terminal that shows them both would get them.
        screen += text.str();
    }

    std::string output;
    std::string error;
    std::string screen;

private:
    bool output_terminal_;
    bool error_terminal_;
};

// The songs are added before the maximum is set; the expected screens show the first bar drawn
// only once the count is known, naming the first song.
void start_run(ConsoleView& view, std::initializer_list<const char*> songs)
{
    for (const char* song : songs) {
        view.add_song(song);
    }
    view.set_progress_maximum(static_cast<int32_t>(songs.size()));
    view.set_progress_position(0);
}

TEST(ConsoleViewTest, LogGoesToStandardOutputUnchangedAndNoBarWithoutTerminal)
{
    // Neither stream is a terminal: the log, even an unfinished line, reaches output byte for
    // byte, and no bar is written anywhere.
    RecordingConsole console(false, false);
    ConsoleView view(console, false);
    start_run(view, {"/m/a.mp3", "/m/b.mp3"});
    view.append_log("开始下载歌词...\r\n");
    view.append_log("0:写lrc文件错误！");
    view.set_progress_position(1);
    view.append_log("下载完成...\r\n");
    view.clear_songs();
    EXPECT_EQ(console.output, "开始下载歌词...\r\n0:写lrc文件错误！下载完成...\r\n");
    EXPECT_EQ(console.error, "");
}

TEST(ConsoleViewTest, BarShowsTheSongInHandAndStepsAsideForTheLog)
{
    RecordingConsole console(true, true);
    ConsoleView view(console, false);
    start_run(view, {"/m/a.mp3", "/m/b.mp3"});
    view.append_log("line\r\n");
    view.set_progress_position(1);
    view.clear_songs();
    // The bar has 20 cells, so 1 of 2 songs fills 10 of them. The blank line has the bar's width,
    // to overwrite it.
    const std::string bar0 = "[....................] 0/2 a.mp3";
    const std::string bar1 = "[##########..........] 1/2 b.mp3";
    const std::string blank(bar0.size(), ' ');
    EXPECT_EQ(console.screen,
              "\r" + bar0 +                        // drawn once the songs are counted
                  "\r" + blank + "\r" + "line\r\n" +  // erased for the log line
                  "\r" + bar0 +                     // and drawn again below it
                  "\r" + bar1 +                     // the next song
                  "\r" + blank + "\r");             // erased at the end
    EXPECT_EQ(console.output, "line\r\n");
}

TEST(ConsoleViewTest, BarKeepsAwayFromAnUnfinishedLogLineOnTheSameTerminal)
{
    RecordingConsole console(true, true);
    ConsoleView view(console, false);
    start_run(view, {"/m/a.mp3", "/m/b.mp3"});
    view.append_log("0:写lrc文件错误！");
    view.set_progress_position(1);
    // While the log line on the shared terminal is unfinished, no bar is drawn after it; the bar
    // returns only once the line ends.
    EXPECT_TRUE(console.screen.ends_with("0:写lrc文件错误！")) << console.screen;
    view.append_log("下载完成...\r\n");
    EXPECT_TRUE(console.screen.ends_with("下载完成...\r\n\r[##########..........] 1/2 b.mp3")) << console.screen;
}

TEST(ConsoleViewTest, BarStaysWhenTheLogGoesElsewhere)
{
    // Only the error stream is a terminal, so an unfinished log line on output does not hold back
    // the bar.
    RecordingConsole console(false, true);
    ConsoleView view(console, false);
    start_run(view, {"/m/a.mp3", "/m/b.mp3"});
    view.append_log("0:写lrc文件错误！");
    view.set_progress_position(1);
    EXPECT_TRUE(console.error.ends_with("\r[##########..........] 1/2 b.mp3")) << console.error;
}

TEST(ConsoleViewTest, LongNameIsCutToTheLineWithoutSplittingACharacter)
{
    RecordingConsole console(false, true);
    ConsoleView view(console, false);
    // 27 columns of bar and counts, then a name of 2-column characters after an
    // odd-length start, so that byte 79 falls inside a character.
    std::string name = "/m/x";
    for (int i = 0; i < 40; ++i) {
        name += "歌";
    }
    view.add_song(Text(name + ".mp3"));
    view.set_progress_maximum(1);
    // Drops the carriage return that begins the drawing.
    const std::string bar = console.error.substr(1);
    EXPECT_EQ(bar.rfind("[....................] 0/1 x歌", 0), 0U) << bar;
    // The prefix takes 27 bytes and "x" one more. 25 two-byte characters then reach 78 bytes. The
    // 79-byte limit falls inside the 26th character, so that character is dropped whole.
    EXPECT_EQ(bar.size(), 78U);
}

TEST(ConsoleViewTest, TheFolderComesFromTheCommandLine)
{
    RecordingConsole console(false, false);
    ConsoleView view(console, false);
    // The console has no folder picker, so choose_folder gives an empty Text, and a message goes
    // to the error stream as "title: text".
    EXPECT_EQ(view.choose_folder("请选择MP3所在文件夹", FolderPurpose::ScanFolder), Text());
    view.show_message("您选择的路径无效，或者是您没有选择文件夹。", "提示");
    EXPECT_EQ(console.error, "提示: 您选择的路径无效，或者是您没有选择文件夹。\r\n");
}

}  // namespace
}  // namespace kevra::ui::console
