// The main window's handlers, driven through its real widgets: the scan run, the panel
// toggle, the about window, the product page, the output path choice and closing.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <thread>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run/program_state.h"
#include "main_window_widget.h"
#include "modal_watcher.h"
#include "support/sample_run.h"
#include "support/stub_lyrics.h"
#include "support/temp_folder.h"
#include "support/utf8.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/window_description.h"
#include "url_catcher.h"

namespace kevra::ui::qt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;
using kevra::testing::expect_sample_run_files;
using kevra::testing::kSampleRunSummary;
using kevra::testing::kSampleSongs;
using kevra::testing::ModalWatcher;
using kevra::testing::prepare_sample_run;
using kevra::testing::read_whole_file;
using kevra::testing::StubLyrics;
using kevra::testing::tagged_song;
using kevra::testing::TempFolder;
using kevra::testing::UrlCatcher;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { window.show(); }

    template <typename Widget>
    Widget& get(ControlId id)
    {
        return main_window_widget<Widget>(window, id);
    }

    void press(ControlId id) { QTest::mouseClick(&get<QPushButton>(id), Qt::LeftButton); }

    Text log() { return to_text(get<QPlainTextEdit>(ControlId::Log).toPlainText()); }

    // Chooses an entry of the output path choice from its opened list, as the user does.
    void choose_output_entry(int entry)
    {
        auto& choice = get<QComboBox>(ControlId::OutputPathChoice);
        choice.showPopup();
        QAbstractItemView& list = *choice.view();
        list.setCurrentIndex(list.model()->index(entry, 0));
        QTest::keyClick(&list, Qt::Key_Return);
    }

    // The window's folder choices: each returns the next answer (the empty text, a
    // cancel, when none is left) after running while_choosing inside the choice.
    Text choose(const Text& title)
    {
        titles.push_back(title);
        if (while_choosing) {
            while_choosing();
        }
        if (answers.empty()) {
            return {};
        }
        Text answer = answers.front();
        answers.pop_front();
        return answer;
    }

    ProgramState state;
    std::vector<Text> titles;
    std::deque<Text> answers;
    std::function<void()> while_choosing;
    StubLyrics lyrics;
    // The folders shown in the file manager.
    std::vector<Text> opened_folders;
    MainWindow window{state, [this](const FolderRequest& request) { return choose(request.title); },
                      [this](const Text& folder) { opened_folders.push_back(folder); },
                      std::make_unique<testing::FunctionSource>(lyrics.source())};
};

TEST_F(MainWindowTest, ScanListsTheFolderSongsAndLogsTheirCount)
{
    const TempFolder folder;
    const Text a = folder.write("a.mp3", "");
    const Text b = folder.write("B.MP3", "");
    folder.make_folder("c.mp3");
    folder.write("notes.txt", "");
    answers = {folder.path()};
    std::vector<Text> listed;
    auto& songs = get<QListWidget>(ControlId::SongList);
    QObject::connect(songs.model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
        listed.push_back(to_text(songs.item(first)->text()));
    });

    press(ControlId::ScanButton);

    EXPECT_THAT(titles, ElementsAre(Text("请选择MP3所在文件夹")));
    EXPECT_THAT(listed, UnorderedElementsAre(a, b));
    EXPECT_THAT(log().str(), StartsWith(concat_text("MP3文件夹:", folder.path(),
                                                    "\n开始扫描歌曲...\n共扫描到：2个mp3文件。\n")
                                            .str()));
    EXPECT_EQ(get<QProgressBar>(ControlId::Progress).maximum(), 2);
    EXPECT_EQ(songs.count(), 0) << "the songs are listed while the run lasts";
}

TEST_F(MainWindowTest, NoFolderChosenShowsTheMessageAndChangesNothingElse)
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    ModalWatcher watcher([&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        buttons = box.standardButtons();
        box.button(QMessageBox::Ok)->click();
    });

    press(ControlId::ScanButton);

    ASSERT_TRUE(watcher.acted());
    EXPECT_EQ(to_text(text), Text("您选择的路径无效，或者是您没有选择文件夹。"));
    EXPECT_EQ(to_text(title), Text("提示"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    EXPECT_EQ(log(), Text());
    EXPECT_EQ(get<QListWidget>(ControlId::SongList).count(), 0);
    EXPECT_EQ(get<QProgressBar>(ControlId::Progress).maximum(), 100);
    EXPECT_EQ(get<QProgressBar>(ControlId::Progress).value(), 0);
}

TEST_F(MainWindowTest, ScanButtonIsOffWhileARunIsActive)
{
    const TempFolder folder;
    answers = {folder.path()};
    auto& scan = get<QPushButton>(ControlId::ScanButton);
    bool enabled_during_run = true;
    while_choosing = [&] {
        enabled_during_run = scan.isEnabled();
        QTest::mouseClick(&scan, Qt::LeftButton);
    };

    press(ControlId::ScanButton);

    EXPECT_FALSE(enabled_during_run);
    EXPECT_EQ(titles.size(), 1u) << "the press during the run started nothing";
    EXPECT_TRUE(scan.isEnabled());
}

// Closing the window in the middle of a run stops the run; the window closes once the
// run has ended, and with it the event loop, leaving no song behind.
TEST_F(MainWindowTest, ClosingDuringARunStopsTheRunThenEndsTheProgram)
{
    const TempFolder folder;
    folder.write("a.mp3", "");
    answers = {folder.path()};
    bool visible_after_close = false;
    while_choosing = [&] {
        window.close();
        visible_after_close = window.isVisible();
    };
    QTimer::singleShot(0, &window, [&] { press(ControlId::ScanButton); });

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(visible_after_close) << "the window waited for the run";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(state.run_active);
}

// The sample run (tests/support/sample_run.h) through the window.
TEST_F(MainWindowTest, WholeRunWritesEveryLyricAndLogsEachStep)
{
    const TempFolder folder;
    prepare_sample_run(folder, lyrics);
    answers = {folder.path()};
    int max_listed = 0;
    auto& songs = get<QListWidget>(ControlId::SongList);
    QObject::connect(songs.model(), &QAbstractItemModel::rowsInserted,
                     [&] { max_listed = std::max(max_listed, songs.count()); });

    press(ControlId::ScanButton);

    EXPECT_THAT(titles, ElementsAre(Text("请选择MP3所在文件夹")));
    EXPECT_EQ(max_listed, 3);
    // Several songs are looked up at once, in any order; the log and the files keep the list's.
    EXPECT_THAT(lyrics.asked, UnorderedElementsAre(Text("Alpha/"), Text("Beta/"), Text("Gamma/")));
    EXPECT_EQ(log(), concat_text("MP3文件夹:", folder.path(),
                                 "\n开始扫描歌曲...\n共扫描到：3个mp3文件。\n开始下载歌词...\n", kSampleSongs[0].log_line,
                                 "\n", kSampleSongs[1].log_line, "\n1:写lrc文件错误！", kSampleSongs[2].log_line,
                                 "\n下载完成...\n", kSampleRunSummary, "\n"));
    expect_sample_run_files(folder);
    EXPECT_EQ(songs.count(), 0);
    EXPECT_EQ(get<QProgressBar>(ControlId::Progress).value(), 0);
    EXPECT_THAT(opened_folders, ElementsAre(concat_text(folder.path(), "/")));
    EXPECT_TRUE(get<QPushButton>(ControlId::ScanButton).isEnabled());
}

// The window is closed while the second lyric is being fetched from a site that does
// not answer: the run stops at once, that song and the third get no file, and the
// window closes once the run has stopped. One song at a time, so that the first is
// written before the second is asked for.
TEST_F(MainWindowTest, ClosingWhileALyricIsFetchedStopsAtOnce)
{
    const TempFolder folder;
    folder.write("a.mp3", tagged_song("Alpha", ""));
    folder.write("b.mp3", tagged_song("Beta", ""));
    folder.write("c.mp3", tagged_song("Gamma", ""));
    lyrics.lyrics = {{"Alpha", "[00:01]alpha"}, {"Beta", "[00:01]beta"}, {"Gamma", "[00:01]gamma"}};
    answers = {folder.path()};
    state.settings.jobs = 1;
    lyrics.while_answering = [&](std::size_t asked_so_far) {
        if (asked_so_far != 2) {
            return;
        }
        // The listing's order is the file system's: wait for whichever song came first.
        while (folder.names().size() < 4) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The close comes from the user, on the window's thread.
        QMetaObject::invokeMethod(&window, [&] { window.close(); }, Qt::QueuedConnection);
        StubLyrics::stall_until_abandoned();
    };
    QTimer::singleShot(0, &window, [&] { press(ControlId::ScanButton); });

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(lyrics.asked.size(), 2u);
    const std::vector<Text> names = folder.names();
    ASSERT_EQ(names.size(), 4u) << "one lyric file, and no temporary file is left";
    const Text written = *std::ranges::find_if(names, [](const Text& name) { return name.view().ends_with(".lrc"); });
    const std::string first_title = lyrics.asked[0].str().substr(0, lyrics.asked[0].str().find('/'));
    EXPECT_EQ(read_whole_file(folder.child(written)).bytes, lyrics.lyrics[first_title]);
    EXPECT_THAT(log().str(), ::testing::Not(::testing::HasSubstr("下载完成")));
    EXPECT_THAT(opened_folders, IsEmpty());
    EXPECT_FALSE(state.run_active);
}

// Sixteen lookups wait on sites that do not answer: the window keeps handling its
// events (a timer of its thread keeps firing), and a close then stops the run at once,
// leaving the folder as it was: no lyric file, an old one unchanged, no temporary file.
TEST_F(MainWindowTest, WindowStaysLiveWhileSixteenLookupsWaitAndACloseEndsThem)
{
    const TempFolder folder;
    for (int n = 1; n <= 20; ++n) {
        const std::string title = "Song" + std::to_string(n);
        folder.write(Text(title + ".mp3"), tagged_song(title, ""));
        lyrics.lyrics[title] = "[00:01]" + title;
    }
    const std::string old_lyric = "[00:01]old";
    folder.write("Song3.lrc", old_lyric);
    answers = {folder.path()};
    state.settings.jobs = 16;
    std::atomic<int> waiting = 0;
    lyrics.while_answering = [&](std::size_t) {
        ++waiting;
        StubLyrics::stall_until_abandoned();
    };
    // Once all sixteen wait, twenty ticks of the window's own timer; then the close,
    // which the user gives on the window's thread.
    int ticks_while_waiting = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        if (waiting.load() == 16 && ++ticks_while_waiting == 20) {
            window.close();
        }
    });
    timer.start();
    QTimer::singleShot(0, &window, [&] { press(ControlId::ScanButton); });

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_GE(ticks_while_waiting, 20);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(lyrics.asked.size(), 16u) << "sixteen lookups at once, and none after the close";
    EXPECT_EQ(folder.names().size(), 21u) << "the songs and the old lyric, no other file";
    EXPECT_EQ(read_whole_file(folder.child("Song3.lrc")).bytes, old_lyric);
    EXPECT_THAT(log().str(), ::testing::Not(::testing::HasSubstr("的歌词来自")));
    EXPECT_THAT(opened_folders, IsEmpty());
    EXPECT_FALSE(state.run_active);
}

TEST_F(MainWindowTest, PanelToggleAlternatesBetweenNarrowAndWide)
{
    struct Row {
        int presses;
        const char* caption;
        int client_width;
    };
    auto& toggle = get<QPushButton>(ControlId::PanelToggle);
    int pressed = 0;
    for (const Row& row : {Row{0, "->", 360}, Row{1, "<-", 614}, Row{2, "->", 360}, Row{3, "<-", 614},
                           Row{4, "->", 360}}) {
        SCOPED_TRACE(row.presses);
        for (; pressed < row.presses; ++pressed) {
            press(ControlId::PanelToggle);
        }
        EXPECT_EQ(to_text(toggle.text()), Text(row.caption));
        EXPECT_EQ(window.width(), row.client_width);
        EXPECT_EQ(window.height(), 280);
        // Narrow shows the left column only, controls left of 360; wide shows all.
        const bool wide = row.client_width > 360;
        for (const ControlDescription& c : main_window().controls) {
            if (c.group) {
                continue;
            }
            SCOPED_TRACE(to_qstring(c.name).toStdString());
            const QRect place = get<QWidget>(c.id).geometry();
            EXPECT_EQ(window.rect().contains(place), wide || c.left < 360);
            EXPECT_EQ(window.rect().intersects(place), wide || c.left < 360);
        }
    }
}

TEST_F(MainWindowTest, AboutButtonOpensAModalAboutWindowThatItsCloseButtonCloses)
{
    for (int press_number : {1, 2}) {
        SCOPED_TRACE(press_number);
        QString title;
        bool modal_dialog = false;
        ModalWatcher watcher([&](QWidget& modal) {
            title = modal.windowTitle();
            modal_dialog = qobject_cast<QDialog*>(&modal) != nullptr && modal.isModal();
            QTest::mouseClick(modal.findChild<QPushButton*>(to_qstring("按钮1")), Qt::LeftButton);
        });

        press(ControlId::AboutButton);

        ASSERT_TRUE(watcher.acted());
        EXPECT_EQ(to_text(title), Text("关于程序"));
        EXPECT_TRUE(modal_dialog);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            EXPECT_EQ(qobject_cast<QDialog*>(top), nullptr) << "the about window is gone";
        }
    }
}

TEST_F(MainWindowTest, AboutWindowVisitButtonOpensTheProductPage)
{
    UrlCatcher browser;
    ModalWatcher watcher([&](QWidget& modal) {
        QTest::mouseClick(modal.findChild<QPushButton*>(to_qstring("按钮2")), Qt::LeftButton);
        EXPECT_TRUE(modal.isVisible()) << "the visit button leaves the about window open";
        QTest::mouseClick(modal.findChild<QPushButton*>(to_qstring("按钮1")), Qt::LeftButton);
    });

    press(ControlId::AboutButton);

    ASSERT_TRUE(watcher.acted());
    EXPECT_THAT(browser.opened, ElementsAre(Text("http://kevra.example.com/")));
}

TEST_F(MainWindowTest, SiteLinkOpensTheProductPageOnALeftButtonPress)
{
    struct Row {
        const char* name;
        Qt::MouseButton button;
        int opened;
    };
    for (const Row& row : {Row{"left", Qt::LeftButton, 1}, Row{"right", Qt::RightButton, 0},
                           Row{"middle", Qt::MiddleButton, 0}}) {
        SCOPED_TRACE(row.name);
        UrlCatcher browser;
        QTest::mousePress(&get<QLabel>(ControlId::SiteLink), row.button);
        QTest::mouseRelease(&get<QLabel>(ControlId::SiteLink), row.button);
        EXPECT_EQ(browser.opened.size(), static_cast<size_t>(row.opened));
        if (row.opened > 0) {
            EXPECT_EQ(browser.opened.front(), Text("http://kevra.example.com/"));
        }
    }
}

// The choice's rules are the shared ones (tests/ui); here the window's part: the chosen
// entry reaches them, the browser opens, and the choice shows the entry that stands.
// One sequence of choices on one window: each row starts where the one before ended.
TEST_F(MainWindowTest, OutputPathChoiceKeepsThePlaceAndTheChosenFolder)
{
    struct Row {
        const char* name;
        int entry;
        const char* answer;  // of the folder choice; empty for a cancel
        OutputPlace place;
        const char* custom_folder;
        int shown_entry;
        bool chooses_folder;
    };
    const Row rows[] = {
        {"lrc folder", 1, "", OutputPlace::LrcSubfolder, "", 1, false},
        {"custom cancelled", 2, "", OutputPlace::LrcSubfolder, "", 1, true},
        {"custom chosen", 2, "/music/歌词", OutputPlace::Custom, "/music/歌词", 2, true},
        {"beside the songs", 0, "", OutputPlace::BesideSongs, "/music/歌词", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        titles.clear();
        answers = {Text(row.answer)};

        choose_output_entry(row.entry);

        EXPECT_EQ(state.output_place, row.place);
        EXPECT_EQ(state.custom_output_folder, Text(row.custom_folder));
        EXPECT_EQ(get<QComboBox>(ControlId::OutputPathChoice).currentIndex(), row.shown_entry);
        if (row.chooses_folder) {
            EXPECT_THAT(titles, ElementsAre(Text("请选择输出文件夹：")));
        } else {
            EXPECT_THAT(titles, IsEmpty());
        }
    }
}

// The encoding converter: ① and ② choose and log the folders, ③ converts with them.
TEST_F(MainWindowTest, ConverterButtonsConvertTheChosenFolders)
{
    const TempFolder source;
    const TempFolder work;
    source.write("a.lrc", "\xEF\xBB\xBF" + std::string(kevra::testing::utf8_chars(u8"晴天\r\n")));
    const Text output = work.child("gbk");
    answers = {source.path(), output};

    press(ControlId::ConverterButton1);
    press(ControlId::ConverterButton2);
    press(ControlId::ConverterButton3);

    EXPECT_THAT(titles, ElementsAre(Text("请选择原乱码歌词目录："), Text("请选择输出GBK编码歌词目录：")));
    EXPECT_EQ(log(), concat_text("原乱码歌词目录:", source.path(), "\n输出GBK编码歌词目录:", output,
                                 "\n开始转换编码...\n转换“a.lrc”：UTF-8 BOM → GBK。\n"
                                 "转换完成：1个文件，其中转换1个，原样复制0个，无法识别0个。\n"));
    EXPECT_EQ(read_whole_file(concat_text(output, "/a.lrc")).bytes, "晴天\r\n");
    EXPECT_EQ(get<QProgressBar>(ControlId::Progress).value(), 0);
    EXPECT_TRUE(get<QPushButton>(ControlId::ConverterButton3).isEnabled());
    EXPECT_THAT(opened_folders, IsEmpty());
    EXPECT_EQ(window.width(), 360) << "the window description does not change";
}

TEST_F(MainWindowTest, ConvertButtonSaysWhichFolderIsMissing)
{
    const TempFolder source;
    answers = {source.path()};
    press(ControlId::ConverterButton1);
    QString text;
    QString title;
    ModalWatcher watcher([&](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        text = box.text();
        title = box.windowTitle();
        box.button(QMessageBox::Ok)->click();
    });

    press(ControlId::ConverterButton3);

    EXPECT_TRUE(watcher.acted());
    EXPECT_EQ(to_text(text), Text("请先按②选择输出GBK编码歌词目录。"));
    EXPECT_EQ(to_text(title), Text("提示"));
    EXPECT_EQ(log(), concat_text("原乱码歌词目录:", source.path(), "\n"));
}

// The window answers during a conversion, but the buttons that start a run are off,
// and a close stops the conversion after the file in hand.
TEST_F(MainWindowTest, ClosingDuringAConversionStopsItAfterTheFileInHand)
{
    const TempFolder source;
    const TempFolder output;
    for (const char* name : {"a.lrc", "b.lrc", "c.lrc"}) {
        source.write(name, "[00:01]x");
    }
    state.convert_source_folder = source.path();
    state.convert_output_folder = output.path();
    bool scan_enabled = true;
    bool convert_enabled = true;
    bool run_active = false;
    QTimer::singleShot(0, &window, [&] {
        press(ControlId::ConverterButton3);
    });
    // Runs inside the conversion, which handles the window's events after each file.
    QTimer::singleShot(0, &window, [&] {
        scan_enabled = get<QPushButton>(ControlId::ScanButton).isEnabled();
        convert_enabled = get<QPushButton>(ControlId::ConverterButton3).isEnabled();
        run_active = state.run_active;
        press(ControlId::ScanButton);
        window.close();
    });

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(run_active);
    EXPECT_FALSE(scan_enabled);
    EXPECT_FALSE(convert_enabled);
    EXPECT_THAT(titles, IsEmpty()) << "the scan press started nothing";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(state.run_active);
    EXPECT_EQ(output.names().size(), 1u);
}

}  // namespace
}  // namespace kevra::ui::qt
