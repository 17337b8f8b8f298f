// Songs tagged by TagLib, mutagen and ffmpeg, each for ID3v2.3 and 2.4 and each text
// encoding the writer offers, read back by read_song_details: the names are what the
// writer was given, and the length is TagLib's reading of it to within a second. The
// audio is made by ffmpeg (LAME) at the start of the test: constant and variable
// bitrate, MPEG 1, 2 and 2.5.

#include <gtest/gtest.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "songs/song_details.h"
#include "core/os_text.h"
#include "songs/tag_writers/run_program.h"
#include "support/temp_folder.h"
#include "writer_programs.h"

namespace kevra {
namespace {

using testing::hex;
using testing::run;
using testing::TempFolder;

std::string utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// The names a writer is given: UTF-8, or code page 936 bytes stored as ISO-8859-1.
struct Names {
    std::string title;
    std::string singer;
    std::string album;
    bool gbk_bytes = false;
};

const Names kEnglish{"Hey Jude (Remastered 2015) Longer Than Thirty Bytes", "The Beatles", "Past Masters"};
// Korean and an emoji beside the Chinese: characters beyond GBK.
const Names kChinese{utf8(u8"晴天 한국 😀"), utf8(u8"周杰伦"), utf8(u8"叶惠美")};
// "晴天", "周杰伦", "叶惠美" in code page 936.
const Names kGbkInLatin1{"\xc7\xe7\xcc\xec", "\xd6\xdc\xbd\xdc\xc2\xd7", "\xd2\xb6\xbb\xdd\xc3\xc0", true};

Text expected_text(const Names& names, const std::string& name)
{
    return names.gbk_bytes ? Text(name) : utf8_to_text(name);
}

// The first value of a name that holds several, zero-separated.
std::string first_value(const std::string& name)
{
    return name.substr(0, name.find('\0'));
}

// Audio without tags, made once: name, seconds and the encoder's options.
struct Audio {
    const char* name;
    int seconds;
    std::vector<std::string> options;
};

const Audio kAudio[] = {
    {"cbr", 7, {"-ar", "44100", "-b:a", "128k", "-write_xing", "0"}},
    {"vbr", 9, {"-ar", "44100", "-q:a", "4"}},
    {"mpeg2", 5, {"-ar", "22050", "-b:a", "64k"}},
    {"mpeg25", 4, {"-ar", "8000", "-ac", "1", "-b:a", "16k", "-write_xing", "0"}},
};

class TagWriters : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        for (const Audio& audio : kAudio) {
            std::vector<std::string> command = {KEVRA_FFMPEG,
                                                "-v",
                                                "error",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "sine=frequency=440:duration=" + std::to_string(audio.seconds),
                                                "-c:a",
                                                "libmp3lame",
                                                "-id3v2_version",
                                                "0"};
            command.insert(command.end(), audio.options.begin(), audio.options.end());
            command.push_back(base(audio.name));
            ASSERT_TRUE(run(command)) << audio.name;
        }
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    static std::string base(const std::string& audio) { return text_to_utf8(folder_->child(Text(audio + ".mp3"))); }
    static std::string song(const std::string& name) { return text_to_utf8(folder_->child(Text(name + ".mp3"))); }

    // Reads the song back and compares it with what the writer was given and with
    // TagLib's length.
    static void expect_read_back(const std::string& path, const Names& names)
    {
        const SongDetails details = read_song_details(utf8_to_text(path));
        EXPECT_EQ(details.title, expected_text(names, first_value(names.title)));
        EXPECT_EQ(details.singer, expected_text(names, first_value(names.singer)));
        EXPECT_TRUE(details.tag_found);
        const TagLib::MPEG::File oracle(path.c_str());
        ASSERT_TRUE(oracle.isValid() && oracle.audioProperties() != nullptr);
        const double taglib_seconds = oracle.audioProperties()->lengthInMilliseconds() / 1000.0;
        ASSERT_TRUE(details.length_seconds.has_value());
        EXPECT_LE(std::abs(*details.length_seconds - taglib_seconds), 1.0) << "TagLib: " << taglib_seconds;
    }

    static TempFolder* folder_;
};

TempFolder* TagWriters::folder_ = nullptr;

struct WriterCase {
    const char* name;
    int version;
    int encoding;  // the ID3v2 text encoding number
    const Names* names;
    const char* audio;
};

// TagLib writes ISO-8859-1 and, in 2.4, UTF-16, UTF-16BE and UTF-8; for 2.3 it turns
// the latter two into UTF-16.
const WriterCase kTagLibCases[] = {
    {"2.3 ISO-8859-1", 3, 0, &kEnglish, "cbr"},
    {"2.3 GBK in ISO-8859-1", 3, 0, &kGbkInLatin1, "vbr"},
    {"2.3 UTF-16", 3, 1, &kChinese, "mpeg2"},
    {"2.4 ISO-8859-1", 4, 0, &kEnglish, "mpeg25"},
    {"2.4 GBK in ISO-8859-1", 4, 0, &kGbkInLatin1, "cbr"},
    {"2.4 UTF-16", 4, 1, &kChinese, "vbr"},
    {"2.4 UTF-16BE", 4, 2, &kChinese, "mpeg2"},
    {"2.4 UTF-8", 4, 3, &kChinese, "mpeg25"},
};

TEST_F(TagWriters, TagLib)
{
    const TagLib::String::Type encodings[] = {TagLib::String::Latin1, TagLib::String::UTF16, TagLib::String::UTF16BE,
                                              TagLib::String::UTF8};
    for (const WriterCase& c : kTagLibCases) {
        SCOPED_TRACE(c.name);
        const std::string path = song(std::string("taglib ") + c.name);
        std::filesystem::copy_file(base(c.audio), path);
        const auto text = [&](const std::string& name) {
            return c.names->gbk_bytes ? TagLib::String(name, TagLib::String::Latin1)
                                      : TagLib::String(name, TagLib::String::UTF8);
        };
        TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(encodings[c.encoding]);
        {
            TagLib::MPEG::File file(path.c_str());
            TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
            tag->setTitle(text(c.names->title));
            tag->setArtist(text(c.names->singer));
            tag->setAlbum(text(c.names->album));
            ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers,
                                  c.version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4,
                                  TagLib::File::DoNotDuplicate));
        }
        expect_read_back(path, *c.names);
    }
    TagLib::ID3v2::FrameFactory::instance()->setDefaultTextEncoding(TagLib::String::Latin1);
}

const Names kSeveralValues{std::string("First Title\0Second Title", 24), std::string("One\0Two", 7), "Album"};

// mutagen writes every encoding in 2.4; for 2.3 it keeps ISO-8859-1 and UTF-16.
const WriterCase kMutagenCases[] = {
    {"2.3 ISO-8859-1", 3, 0, &kEnglish, "vbr"},
    {"2.3 GBK in ISO-8859-1", 3, 0, &kGbkInLatin1, "mpeg2"},
    {"2.3 UTF-16", 3, 1, &kChinese, "cbr"},
    {"2.4 ISO-8859-1", 4, 0, &kEnglish, "mpeg2"},
    {"2.4 GBK in ISO-8859-1", 4, 0, &kGbkInLatin1, "mpeg25"},
    {"2.4 UTF-16", 4, 1, &kChinese, "cbr"},
    {"2.4 UTF-16BE", 4, 2, &kChinese, "vbr"},
    {"2.4 UTF-8", 4, 3, &kChinese, "mpeg25"},
    {"2.4 several values", 4, 3, &kSeveralValues, "cbr"},
};

TEST_F(TagWriters, Mutagen)
{
    for (const WriterCase& c : kMutagenCases) {
        SCOPED_TRACE(c.name);
        const std::string path = song(std::string("mutagen ") + c.name);
        std::filesystem::copy_file(base(c.audio), path);
        ASSERT_TRUE(run({KEVRA_PYTHON, KEVRA_WRITE_TAGS_SCRIPT, path, std::to_string(c.version),
                         std::to_string(c.encoding), hex(c.names->title), hex(c.names->singer), hex(c.names->album)}));
        expect_read_back(path, *c.names);
    }
}

// ffmpeg chooses the encoding itself: ISO-8859-1 for ASCII names, else UTF-16 in 2.3
// and UTF-8 in 2.4.
const WriterCase kFfmpegCases[] = {
    {"2.3 ISO-8859-1", 3, 0, &kEnglish, "cbr"},
    {"2.3 UTF-16", 3, 1, &kChinese, "vbr"},
    {"2.4 ISO-8859-1", 4, 0, &kEnglish, "mpeg2"},
    {"2.4 UTF-8", 4, 3, &kChinese, "mpeg25"},
};

TEST_F(TagWriters, Ffmpeg)
{
    for (const WriterCase& c : kFfmpegCases) {
        SCOPED_TRACE(c.name);
        const std::string path = song(std::string("ffmpeg ") + c.name);
        ASSERT_TRUE(run({KEVRA_FFMPEG, "-v", "error", "-i", base(c.audio), "-c", "copy", "-id3v2_version",
                         std::to_string(c.version), "-metadata", "title=" + c.names->title, "-metadata",
                         "artist=" + c.names->singer, "-metadata", "album=" + c.names->album, path}));
        expect_read_back(path, *c.names);
    }
}

}  // namespace
}  // namespace kevra
