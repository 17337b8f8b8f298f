/*
 * Tests convert_folder, which copies each .lrc and .txt file directly in a source folder into an
 * output folder. It recodes the file into the target encoding (GBK or UTF-8), copies it unchanged
 * when it already is in that encoding or its encoding is not recognized, and logs one line per
 * file and a summary. It also tests the three window buttons: choose_convert_source and
 * choose_convert_output store folders in ProgramState, and convert_run starts a conversion with
 * them. RecordingView from support records each call, its folder choices and their purposes. The
 * cases cover refused folders, write failures, stopping, and the run_active guard that the
 * conversion shares with the scan.
 */
#include "convert/convert_run.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events.h"
#include "core/os_text.h"
#include "core/temporary_name.h"
#include "support/recording_view.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "support/utf8.h"

namespace kevra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using testing::join;
using testing::read_whole_file;
using testing::RecordingView;
using testing::TempFolder;
using testing::utf8_chars;

// The window's own texts, pinned as GBK bytes.
const std::string kSourceTitle = "\xc7\xeb\xd1\xa1\xd4\xf1\xd4\xad\xc2\xd2\xc2\xeb\xb8\xe8\xb4\xca\xc4\xbf\xc2\xbc\xa3\xba";
const std::string kOutputTitle =
    "\xc7\xeb\xd1\xa1\xd4\xf1\xca\xe4\xb3\xf6GBK\xb1\xe0\xc2\xeb\xb8\xe8\xb4\xca\xc4\xbf\xc2\xbc\xa3\xba";
const std::string kSummaryOneEach =
    "\xd7\xaa\xbb\xbb\xcd\xea\xb3\xc9\xa3\xba" "3" "\xb8\xf6\xce\xc4\xbc\xfe\xa3\xac\xc6\xe4\xd6\xd0\xd7\xaa\xbb\xbb"
    "1" "\xb8\xf6\xa3\xac\xd4\xad\xd1\xf9\xb8\xb4\xd6\xc6" "1" "\xb8\xf6\xa3\xac\xce\xde\xb7\xa8\xca\xb6\xb1\xf0"
    "1" "\xb8\xf6\xa1\xa3\r\n";

const std::string kStartLine = "开始转换编码...\r\n";
const std::string kHintTitle = "提示";

// Builds the summary line from its four counts. A failure count is appended separately where it
// occurs.
std::string summary(int files, int converted, int copied, int unrecognized)
{
    return "转换完成：" + std::to_string(files) + "个文件，其中转换" + std::to_string(converted) + "个，原样复制" +
           std::to_string(copied) + "个，无法识别" + std::to_string(unrecognized) + "个。\r\n";
}

// Keeps the text of each log call in order, without its four-character "log " prefix.
std::vector<std::string> log_calls(const std::vector<std::string>& calls)
{
    std::vector<std::string> logs;
    for (const std::string& call : calls) {
        if (call.starts_with("log ")) {
            logs.push_back(call.substr(4));
        }
    }
    return logs;
}

const std::string kUtf8Lyric = std::string(utf8_chars(u8"[00:01.00]晴天\r\n"));
const std::string kGbkLyric = "[00:01.00]晴天\r\n";
// The conversion expects neither encoding to recognize these bytes.
const std::string kInvalid = "abc\x81\x20";

// A source folder with one lyric file of each kind, a song, a sub-folder and a name
// that only looks like a lyric file's.
struct SourceFolder {
    TempFolder folder;
    SourceFolder()
    {
        folder.write("a.lrc", kUtf8Lyric);
        folder.write("b.TXT", kGbkLyric);
        folder.write("c.lrc", kInvalid);
        folder.write("song.mp3", kUtf8Lyric);
        folder.write("notes.lrcx", kUtf8Lyric);
        folder.write(join("deeper", "d.lrc"), kUtf8Lyric);
    }
};

TEST(ConvertFolder, WritesEveryLyricFileOfTheFolderIntoTheOutputFolder)
{
    SourceFolder source;
    TempFolder work;
    ProgramState state;
    RecordingView view({});
    // The output folder is made with the levels it lacks.
    const Text output = join(join(work.path(), "out"), "gbk");
    const ConvertResult result = convert_folder(view, state, source.folder.path(), output, TargetEncoding::Gbk);

    EXPECT_EQ(result.end, ConvertEnd::Done);
    EXPECT_EQ(result.counts, (ConvertCounts{3, 1, 1, 1, 0}));
    EXPECT_FALSE(state.run_active);
    EXPECT_EQ(read_whole_file(join(output, "a.lrc")).bytes, kGbkLyric);
    EXPECT_EQ(read_whole_file(join(output, "b.TXT")).bytes, kGbkLyric);
    EXPECT_EQ(read_whole_file(join(output, "c.lrc")).bytes, kInvalid);
    // Only the three lyric files reach the output, with their names and letter case kept.
    EXPECT_THAT(work.names(join("out", "gbk")), ElementsAre("a.lrc", "b.TXT", "c.lrc"));
    // The source folder is read only.
    EXPECT_EQ(read_whole_file(source.folder.child("a.lrc")).bytes, kUtf8Lyric);
    EXPECT_THAT(source.folder.names(), ElementsAre("a.lrc", "b.TXT", "c.lrc", "deeper", "notes.lrcx", "song.mp3"));

    // A line per file, in the order the folder lists them, between the start and the summary.
    const std::vector<std::string> logs = log_calls(view.calls);
    // Five logs: the start line, three file lines and the summary.
    ASSERT_EQ(logs.size(), 5u);
    EXPECT_EQ(logs.front(), kStartLine);
    EXPECT_THAT(std::vector<std::string>(logs.begin() + 1, logs.end() - 1),
                UnorderedElementsAreArray({"转换“a.lrc”：UTF-8 → GBK。\r\n", "原样复制“b.TXT”：已是GBK编码。\r\n",
                                           "无法识别“c.lrc”的编码，已原样复制。\r\n"}));
    EXPECT_EQ(logs.back(), kSummaryOneEach);
    // The maximum comes right after the start line and equals the number of lyric files.
    EXPECT_EQ(view.calls[1], "maximum 3");
    EXPECT_EQ(view.calls.back(), "position 0");
}

TEST(ConvertFolder, LogsTheCharactersThatGbkLacks)
{
    TempFolder source;
    TempFolder output;
    // Three Hangul syllables and the emoji make the four characters GBK lacks. They are written as
    // GB18030 and still counted as a conversion.
    source.write("k.lrc", utf8_chars(u8"한국어 😀\n"));
    ProgramState state;
    RecordingView view({});
    convert_folder(view, state, source.path(), output.path(), TargetEncoding::Gbk);
    EXPECT_THAT(log_calls(view.calls),
                ElementsAre(kStartLine, "转换“k.lrc”：UTF-8 → GBK，其中4个字符GBK没有，已按GB18030写入。\r\n",
                            summary(1, 1, 0, 0)));
}

TEST(ConvertFolder, IntoUtf8)
{
    TempFolder source;
    TempFolder output;
    source.write("g.lrc", kGbkLyric);
    // The BOM file counts as converted, so the counts are g and m converted and u copied.
    source.write("m.lrc", "\xEF\xBB\xBF" + kUtf8Lyric);
    source.write("u.lrc", kUtf8Lyric);
    ProgramState state;
    RecordingView view({});
    const ConvertResult result = convert_folder(view, state, source.path(), output.path(), TargetEncoding::Utf8);
    EXPECT_EQ(result.counts, (ConvertCounts{3, 2, 1, 0, 0}));
    for (const char* name : {"g.lrc", "m.lrc", "u.lrc"}) {
        EXPECT_EQ(read_whole_file(output.child(name)).bytes, kUtf8Lyric) << name;
    }
    EXPECT_THAT(log_calls(view.calls),
                ElementsAre(kStartLine, "转换“g.lrc”：GBK → UTF-8。\r\n", "转换“m.lrc”：UTF-8 BOM → UTF-8。\r\n",
                            "原样复制“u.lrc”：已是UTF-8编码。\r\n", summary(3, 2, 1, 0)));
}

// Nothing is written when the output folder is the source folder, however it is spelt.
TEST(ConvertFolder, RefusesTheSourceFolderAsOutput)
{
    SourceFolder source;
    const Text folder = source.folder.path();
    const struct {
        const char* name;
        Text output;
    } cases[] = {
        {"the same path", folder},
        {"with a trailing separator", concat_text(folder, testing::separator())},
        {"through a sub-folder and its parent", join(join(folder, "deeper"), "..")},
        {"through the current-folder level", join(folder, ".")},
        {"through a missing level and its parent", join(join(folder, "new"), "..")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        RecordingView view({});
        const ConvertResult result = convert_folder(view, state, folder, c.output, TargetEncoding::Gbk);
        EXPECT_EQ(result.end, ConvertEnd::SameFolder);
        EXPECT_THAT(view.calls, ElementsAre("message 输出目录不能是原乱码歌词目录，请另选一个输出目录。 / " + kHintTitle));
        EXPECT_EQ(read_whole_file(source.folder.child("a.lrc")).bytes, kUtf8Lyric);
        EXPECT_THAT(source.folder.names(), ElementsAre("a.lrc", "b.TXT", "c.lrc", "deeper", "notes.lrcx", "song.mp3"));
    }
}

TEST(ConvertFolder, RefusesFoldersItCannotUse)
{
    TempFolder work;
    work.write("a.lrc", kGbkLyric);
    const Text file = work.write("plain-file", "");
    const Text missing = work.child("missing");
    const struct {
        const char* name;
        Text source;
        Text output;
        ConvertEnd end;
        std::string message;
    } cases[] = {
        {"missing source folder", missing, work.child("out"), ConvertEnd::NoSource,
         "无法读取原乱码歌词目录：" + missing.str()},
        {"source that is a file", file, work.child("out"), ConvertEnd::NoSource,
         "无法读取原乱码歌词目录：" + file.str()},
        {"output below a file", work.path(), join(file, "out"), ConvertEnd::NoOutput,
         "无法创建输出目录：" + join(file, "out").str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        RecordingView view({});
        EXPECT_EQ(convert_folder(view, state, c.source, c.output, TargetEncoding::Gbk).end, c.end);
        EXPECT_THAT(view.calls, ElementsAre("message " + c.message + " / " + kHintTitle));
        EXPECT_THAT(work.names(), ElementsAre("a.lrc", "plain-file"));
    }
}

TEST(ConvertFolder, GoesOnAfterAFileThatCannotBeWritten)
{
    TempFolder source;
    TempFolder output;
    source.write("a.lrc", kUtf8Lyric);
    source.write("b.lrc", kUtf8Lyric);
    const Text kept = output.write("a.lrc", "old");
    // a.lrc in the output is made read-only, so writing over it fails.
    std::filesystem::permissions(text_to_path(kept),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // What a conversion that was killed in the middle of a write left behind.
    output.write(".kevra-0123456789abcdef.tmp", "half");
    ProgramState state;
    RecordingView view({});
    const ConvertResult result = convert_folder(view, state, source.path(), output.path(), TargetEncoding::Gbk);
    // The failure is counted in the fifth field and adds a clause to the summary. b is still
    // converted, and the left-over temporary file is gone from the output.
    EXPECT_EQ(result.counts, (ConvertCounts{2, 1, 0, 0, 1}));
    EXPECT_THAT(log_calls(view.calls),
                ElementsAre(kStartLine, "写入“a.lrc”失败！\r\n", "转换“b.lrc”：UTF-8 → GBK。\r\n",
                            summary(2, 1, 0, 0) + "读取或写入失败1个。\r\n"));
    EXPECT_EQ(read_whole_file(kept).bytes, "old");
    EXPECT_THAT(output.names(), ElementsAre("a.lrc", "b.lrc"));
}

TEST(ConvertFolder, StopsAfterTheFileInHandWhenTheWindowCloses)
{
    TempFolder source;
    TempFolder output;
    source.write("a.lrc", kUtf8Lyric);
    source.write("b.lrc", kUtf8Lyric);
    ProgramState state;
    RecordingView view({});
    // Set before the run: the first file is finished, then the run ends as Stopped with one output
    // file and the guard cleared.
    view.stop = true;
    const ConvertResult result = convert_folder(view, state, source.path(), output.path(), TargetEncoding::Gbk);
    EXPECT_EQ(result.end, ConvertEnd::Stopped);
    EXPECT_EQ(result.counts.converted, 1);
    EXPECT_EQ(output.names().size(), 1u);
    EXPECT_FALSE(state.run_active);
}

// The buttons ①, ② and ③ of the window.
TEST(ConvertButtons, RememberTheChosenFoldersAndConvertWithThem)
{
    TempFolder source;
    TempFolder work;
    source.write("a.lrc", kUtf8Lyric);
    const Text output = work.child("out");
    ProgramState state;
    RecordingView view({});
    // Used in turn: source, then output. The third choice gets nothing, which counts as a cancel.
    view.folders_to_choose = {source.path(), output};
    choose_convert_source(view, state);
    choose_convert_output(view, state);
    // A cancelled choice keeps the folder chosen before.
    choose_convert_output(view, state);
    convert_run(view, state);
    EXPECT_EQ(state.convert_source_folder, source.path());
    EXPECT_EQ(state.convert_output_folder, output);
    EXPECT_THAT(view.calls,
                ElementsAre("choose " + kSourceTitle, "log 原乱码歌词目录:" + source.path().str() + "\r\n",
                            "choose " + kOutputTitle, "log 输出GBK编码歌词目录:" + output.str() + "\r\n",
                            "choose " + kOutputTitle, "log " + kStartLine, "maximum 1", "position 0",
                            "log 转换“a.lrc”：UTF-8 → GBK。\r\n", "position 1", "log " + summary(1, 1, 0, 0),
                            "position 0"));
    EXPECT_THAT(view.purposes, ElementsAre(FolderPurpose::ConvertSource, FolderPurpose::ConvertOutput,
                                           FolderPurpose::ConvertOutput));
    EXPECT_EQ(read_whole_file(join(output, "a.lrc")).bytes, kGbkLyric);
}

TEST(ConvertButtons, SayWhichFolderIsMissing)
{
    const struct {
        const char* name;
        Text source;
        Text output;
        std::string message;
    } cases[] = {
        {"neither", {}, {}, "请先按①选择原乱码歌词目录，再按②选择输出GBK编码歌词目录。"},
        {"no source", {}, "out", "请先按①选择原乱码歌词目录。"},
        {"no output", "in", {}, "请先按②选择输出GBK编码歌词目录。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state;
        state.convert_source_folder = c.source;
        state.convert_output_folder = c.output;
        RecordingView view({});
        convert_run(view, state);
        EXPECT_THAT(view.calls, ElementsAre("message " + c.message + " / " + kHintTitle));
    }
}

// The scan run and the conversion share one guard: neither starts during the other.
TEST(ConvertButtons, StartNothingWhileARunIsActive)
{
    TempFolder source;
    TempFolder output;
    source.write("a.lrc", kUtf8Lyric);
    ProgramState state;
    state.convert_source_folder = source.path();
    state.convert_output_folder = output.path();
    // With the guard already set, both entry points return without a call and write nothing;
    // convert_folder reports Busy.
    state.run_active = true;
    RecordingView view({});
    convert_run(view, state);
    EXPECT_EQ(convert_folder(view, state, source.path(), output.path(), TargetEncoding::Gbk).end, ConvertEnd::Busy);
    EXPECT_THAT(view.calls, IsEmpty());
    EXPECT_THAT(output.names(), IsEmpty());
}

// What a scan started from the window's events during a conversion did.
struct NestedScan {
    RecordingView* view = nullptr;
    ProgramState* state = nullptr;
    Text folder;
    int events = 0;
    std::vector<std::string> calls_before;
} nested;

TEST(ConvertButtons, LetTheWindowHandleEventsButNoScanMeanwhile)
{
    TempFolder source;
    TempFolder output;
    source.write("a.lrc", kUtf8Lyric);
    source.write("b.lrc", kUtf8Lyric);
    source.write("song.mp3", "");
    ProgramState state;
    state.convert_source_folder = source.path();
    state.convert_output_folder = output.path();
    RecordingView view(source.path());
    nested = {&view, &state, source.path(), 0, {}};
    // The hook runs each time the conversion lets the window handle events. Each time it starts a
    // scan on the same state, which must add no calls while the guard is set. Two passes come for
    // this folder's two lyric files.
    set_event_hooks({[] {
                         ++nested.events;
                         nested.calls_before = nested.view->calls;
                         run_folder(*nested.view, *nested.state, nested.folder, nested.view->lyrics());
                         EXPECT_EQ(nested.view->calls, nested.calls_before);
                     },
                     nullptr});
    convert_run(view, state);
    set_event_hooks({});
    EXPECT_EQ(nested.events, 2);
    // No lookup was made, and both lyric files were still converted.
    EXPECT_TRUE(view.asked.empty());
    EXPECT_EQ(output.names().size(), 2u);
}

}  // namespace
}  // namespace kevra
