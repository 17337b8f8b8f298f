// Speed of the song scan against bare POSIX loops over the same files: reading the details of 10,000 songs with
// ID3v2 and ID3v1 tags and MPEG audio (names, tags and length) with read_song_details
// against open, pread of the first 4 KiB and of the last 128 bytes and close (goal at
// most 1.3 times); and listing a folder of 20,000 songs with enumerate_files, its
// matching and name sort included, against an opendir/readdir loop (goal at most 1.5
// times). Exits with 1 when a goal is missed.

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/enumerate_files.h"
#include "songs/song_details.h"
#include "core/os_text.h"
#include "fastest_runs.h"

namespace kevra {
namespace {

constexpr int kListedSongs = 20000;
constexpr int kDetailedSongs = 10000;

// A song's file name: half of them Chinese, as a Chinese user's folder holds them.
std::filesystem::path song_name(int n)
{
    char number[16];
    std::snprintf(number, sizeof number, "%05d", n);
    std::u8string name(number, number + std::char_traits<char>::length(number));
    return name + (n % 2 == 0 ? u8" 月亮代表我的心.mp3" : u8" Moon River.mp3");
}

// An ID3v2.3 frame.
std::string id3v2_frame(std::string_view id, std::string_view content)
{
    const auto size = static_cast<uint32_t>(content.size());
    std::string frame(id);
    for (const int shift : {24, 16, 8, 0}) {
        frame += static_cast<char>(size >> shift & 0xFF);
    }
    return frame + std::string(2, '\0') + std::string(content);
}

// A song as today's tools write it: an ID3v2.3 tag with a UTF-16 title and singer
// (Chinese for half of the songs, as in the folder listing) and an album, padded to
// 1 KiB; ten seconds of constant-bitrate MPEG audio (128 kbit/s, 44.1 kHz); an ID3v1
// tag.
std::string detailed_song(int n)
{
    const std::u16string title = n % 2 == 0 ? u"月亮代表我的心" : u"Moon River";
    std::string utf16 = "\x01\xFF\xFE";
    for (const char16_t unit : title) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    std::string frames = id3v2_frame("TIT2", utf16) + id3v2_frame("TPE1", utf16) +
                         id3v2_frame("TALB", std::string(1, '\0') + "Greatest Hits");
    frames.resize(1024 - 10, '\0');
    std::string song = std::string("ID3\x03\0\0", 6) + std::string("\0\0\x07\x76", 4) + frames;
    for (int frame = 0; frame < 384; ++frame) {
        std::string audio("\xFF\xFB\x90\x00", 4);
        audio.resize(417, '\x55');
        song += audio;
    }
    std::string tag = "TAG" + std::string("Title") + std::string(25, ' ') + std::string("Artist");
    tag.resize(128, '\0');
    return song + tag;
}

// The folders the benchmarks read, made once and removed at the end.
struct Songs {
    // One folder per process, so that two runs at the same time keep apart.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kevra-batch-bench-" + std::to_string(::getpid()));
    std::filesystem::path listed = root / "listed";
    std::filesystem::path detailed = root / "detailed";
    std::vector<Text> detailed_paths;
    std::vector<std::string> detailed_native_paths;

    Songs()
    {
        std::filesystem::create_directories(listed);
        std::filesystem::create_directories(detailed);
        for (int n = 0; n < kListedSongs; ++n) {
            std::ofstream(listed / song_name(n));
        }
        for (int n = 0; n < kDetailedSongs; ++n) {
            const std::filesystem::path path = detailed / song_name(n);
            std::ofstream(path, std::ios::binary) << detailed_song(n);
            detailed_paths.push_back(path_to_text(path));
            detailed_native_paths.push_back(path.string());
        }
    }
    ~Songs()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

Songs* songs = nullptr;

void read_details(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Text& path : songs->detailed_paths) {
            benchmark::DoNotOptimize(read_song_details(path));
        }
    }
}

void bare_detail_reads(benchmark::State& state)
{
    for (auto _ : state) {
        char first[4096];
        char last[128];
        for (const std::string& path : songs->detailed_native_paths) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            struct stat status {};
            ::fstat(fd, &status);
            benchmark::DoNotOptimize(::pread(fd, first, sizeof first, 0));
            benchmark::DoNotOptimize(::pread(fd, last, sizeof last, status.st_size - 128));
            ::close(fd);
        }
    }
}

void enumerate(benchmark::State& state)
{
    const Text folder = path_to_text(songs->listed);
    for (auto _ : state) {
        TextArray list;
        benchmark::DoNotOptimize(enumerate_files(folder, "*.mp3", list, true));
    }
}

void bare_readdir(benchmark::State& state)
{
    const std::string folder = songs->listed.string() + "/";
    for (auto _ : state) {
        std::vector<std::string> list;
        DIR* directory = ::opendir(folder.c_str());
        while (const dirent* entry = ::readdir(directory)) {
            list.push_back(folder + entry->d_name);
        }
        ::closedir(directory);
        benchmark::DoNotOptimize(list.data());
    }
}

BENCHMARK(read_details)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_detail_reads)->Unit(benchmark::kMillisecond);
BENCHMARK(enumerate)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_readdir)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    using namespace kevra;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Songs made;
    songs = &made;
    bench::FastestRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nAgainst bare POSIX loops over the same files (fastest runs):\n");
    bool met = bench::print_ratio("read_song_details x 10,000 / open+2 preads+close",
                             reporter.time("read_details") / reporter.time("bare_detail_reads"), 1.3);
    met = bench::print_ratio("enumerate_files of 20,000 / opendir+readdir",
                             reporter.time("enumerate") / reporter.time("bare_readdir"), 1.5) &&
          met;
    return met ? 0 : 1;
}
