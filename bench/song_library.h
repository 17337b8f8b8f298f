#pragma once
// A music library for the library benchmarks, as a user's disk holds one: 200 singers
// of 10 albums of 10 songs each, 20,000 songs in 2,000 folders, half of the names
// Chinese and half Latin, every format in turn. Each song is a small file with the real
// headers of its format, made with the tests' byte builders, so that each carries a
// title, a singer and a length as real files do. Made in a temporary folder of the
// process's own and removed when the library goes.

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/os_text.h"
#include "support/ape_bytes.h"
#include "support/asf_bytes.h"
#include "support/flac_bytes.h"
#include "support/mp4_bytes.h"
#include "support/ogg_bytes.h"
#include "support/riff_bytes.h"
#include "support/song_files.h"
#include "support/utf8.h"
#include "support/vorbis_comment_bytes.h"

namespace kevra::bench {

inline constexpr int kLibrarySingers = 200;
inline constexpr int kAlbumsPerSinger = 10;
inline constexpr int kSongsPerAlbum = 10;
inline constexpr int kLibrarySongs = kLibrarySingers * kAlbumsPerSinger * kSongsPerAlbum;

namespace song_library_detail {

using testing::utf8_chars;

// A song's names in UTF-8.
struct SongNames {
    std::string title;
    std::string singer;
};

inline std::u16string utf16_of(const std::string& utf8)
{
    return text_to_utf16(utf8_to_text(utf8));
}

// The GBK bytes that WAV's INFO texts hold.
inline std::string gbk_of(const std::string& utf8)
{
    return std::string(utf8_to_text(utf8).view());
}

// The song's file in the format of that row of the format table (mp3, flac, m4a, ogg,
// opus, wav, wma, ape), each a few seconds long or more as its header says.
inline std::string song_bytes(int format, const SongNames& names)
{
    using namespace testing;
    const std::vector<std::string> comment = {"TITLE=" + names.title, "ARTIST=" + names.singer};
    switch (format) {
    case 0:
        return id3v2_tag(3, 0,
                         {text_frame("TIT2", utf16(1, utf16_of(names.title), false, true)),
                          text_frame("TPE1", utf16(1, utf16_of(names.singer), false, true))},
                         256) +
               constant_bitrate_audio(1);
    case 1:
        return flac_song({{kFlacStreamInfo, stream_info(44100, 44100 * 200)},
                          {kFlacVorbisComment, vorbis_comment(comment)}});
    case 2:
        return m4a_file_type() +
               box("moov", movie_header_v0(44100, 44100 * 4) + audio_track() +
                               user_data(text_item("\xA9nam", names.title) + text_item("\xA9" "ART", names.singer))) +
               media_data(2000);
    case 3:
        return ogg_song(vorbis_identification(44100), vorbis_comment_header(vorbis_comment(comment)), 44100 * 200);
    case 4:
        return ogg_song(opus_head(312), opus_tags(vorbis_comment(comment)), 48000 * 60 + 312);
    case 5:
        return riff_wave(pcm_format(8000, 1, 8) +
                         info_list({{"INAM", gbk_of(names.title)}, {"IART", gbk_of(names.singer)}}) +
                         riff_chunk("data", std::string(16000, '\x80')));
    case 6:
        // Seven seconds of play, three of them preroll.
        return wma_file({file_properties(70'000'000, 3000),
                         content_description(utf16le(utf16_of(names.title)), utf16le(utf16_of(names.singer)))},
                        2000);
    default:
        // One frame of four seconds at 44.1 kHz.
        return ape_header(3990, {73728 * 4, 44100 * 4, 1, 44100}) + std::string(3000, '\x55') +
               ape_tag({{"Title", names.title}, {"Artist", names.singer}});
    }
}

inline constexpr std::array<std::string_view, 8> kExtensions = {".mp3", ".flac", ".m4a", ".ogg",
                                                                ".opus", ".wav", ".wma", ".ape"};

inline std::string numbered(std::string_view name, int number)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, " %03d", number);
    return std::string(name) + digits;
}

}  // namespace song_library_detail

class SongLibrary {
public:
    SongLibrary()
    {
        using namespace song_library_detail;
        const std::array<std::string_view, 4> chinese_singers = {utf8_chars(u8"周杰伦"), utf8_chars(u8"王菲"),
                                                                 utf8_chars(u8"邓丽君"), utf8_chars(u8"陈奕迅")};
        const std::array<std::string_view, 4> latin_singers = {"The Beatles", "Norah Jones", "Adele", "Queen"};
        const std::array<std::string_view, 4> chinese_titles = {utf8_chars(u8"月亮代表我的心"), utf8_chars(u8"晴天"),
                                                                utf8_chars(u8"红豆"), utf8_chars(u8"十年")};
        const std::array<std::string_view, 4> latin_titles = {"Moon River", "Hey Jude", "Yesterday", "Someone Like You"};
        int song = 0;
        for (int singer = 0; singer < kLibrarySingers; ++singer) {
            const bool chinese = singer % 2 == 0;
            const std::string singer_name =
                numbered((chinese ? chinese_singers : latin_singers)[singer / 2 % 4], singer);
            for (int album = 0; album < kAlbumsPerSinger; ++album) {
                const std::filesystem::path folder =
                    root / path_of(singer_name) /
                    path_of(numbered(chinese ? utf8_chars(u8"专辑") : std::string_view("Album"), album));
                std::filesystem::create_directories(folder);
                for (int track = 0; track < kSongsPerAlbum; ++track, ++song) {
                    const int format = song % static_cast<int>(kExtensions.size());
                    const SongNames names{numbered((chinese ? chinese_titles : latin_titles)[track % 4], track),
                                          singer_name};
                    std::ofstream(folder / path_of(names.title + std::string(kExtensions[format])), std::ios::binary)
                        << song_bytes(format, names);
                }
            }
        }
    }
    ~SongLibrary()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    SongLibrary(const SongLibrary&) = delete;
    SongLibrary& operator=(const SongLibrary&) = delete;

    // One folder per process, so that two runs at the same time keep apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("kevra-song-library-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));

private:
    static std::filesystem::path path_of(const std::string& utf8)
    {
        return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
    }
};

}  // namespace kevra::bench
