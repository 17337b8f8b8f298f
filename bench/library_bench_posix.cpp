// The scan of a whole music library (bench/song_library.h: 20,000 songs of every format
// in 2,000 folders): listing its songs with list_songs (every format, subfolders) and
// reading each one's details with read_song_details, against a bare POSIX walk of the
// same tree (opendir/readdir recursion, and for each file open, pread of the first
// 64 KiB and of the last 128 bytes, close); goal at most 1.5 times. Then the peak
// memory of the same scan in a fresh process, which only reads the library made here;
// goal at most 60 MB. Exits with 1 when a goal is missed.
//
// Usage: library_bench [benchmark options]; library_bench --peak-memory FOLDER is the
// fresh process, which prints its peak memory in KiB.

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/os_text.h"
#include "fastest_runs.h"
#include "run/song_scan.h"
#include "song_library.h"
#include "songs/song_details.h"

namespace kevra {
namespace {

constexpr double kMostPeakMegabytes = 60;

struct ScanCounts {
    int32_t songs = 0;
    int32_t complete = 0;  // with a title, a singer and a length
};

// Lists the library's songs as a run with every format and subfolders does, and reads
// each one's details.
ScanCounts scan_library(const Text& root)
{
    TextArray songs;
    ScanCounts counts;
    counts.songs = list_songs(root, every_format(), true, songs, [] { return false; });
    for (int32_t n = 1; n <= counts.songs; ++n) {
        const SongDetails details = read_song_details(songs.at(n));
        if (!details.title.empty() && !details.singer.empty() && details.length_seconds) {
            ++counts.complete;
        }
    }
    return counts;
}

// Opens every file below folder and reads its first 64 KiB and last 128 bytes.
void bare_walk(const std::string& folder, char* first, std::size_t first_size)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const std::string path = folder + "/" + entry->d_name;
        if (entry->d_type == DT_DIR) {
            bare_walk(path, first, first_size);
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat status {};
        ::fstat(fd, &status);
        char last[128];
        benchmark::DoNotOptimize(::pread(fd, first, first_size, 0));
        benchmark::DoNotOptimize(::pread(fd, last, sizeof last, status.st_size - 128));
        ::close(fd);
    }
    ::closedir(directory);
}

const bench::SongLibrary* library = nullptr;

void scan_and_details(benchmark::State& state)
{
    const Text root = path_to_text(library->root);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scan_library(root));
    }
}

void bare_posix_walk(benchmark::State& state)
{
    std::string first(64 * 1024, '\0');
    for (auto _ : state) {
        bare_walk(library->root.string(), first.data(), first.size());
    }
}

BENCHMARK(scan_and_details)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_posix_walk)->Unit(benchmark::kMillisecond);

// The process's peak resident memory in KiB (VmHWM), or -1.
long peak_kib()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
            break;
        }
    }
    if (status != nullptr) {
        std::fclose(status);
    }
    return kib;
}

// The peak memory of a fresh process of this program that scans the library, in KiB, or
// -1 when it failed.
long fresh_scan_peak_kib(const std::filesystem::path& root)
{
    const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe --peak-memory '" + root.string() + "'";
    FILE* child = ::popen(command.c_str(), "r");
    long kib = -1;
    if (child == nullptr || std::fscanf(child, "%ld", &kib) != 1) {
        kib = -1;
    }
    if (child != nullptr && ::pclose(child) != 0) {
        kib = -1;
    }
    return kib;
}

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    using namespace kevra;
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0) {
        const ScanCounts counts = scan_library(path_to_text(std::filesystem::path(argv[2])));
        std::printf("%ld\n", counts.songs == bench::kLibrarySongs ? peak_kib() : -1);
        return 0;
    }
    const bench::SongLibrary made;
    library = &made;
    const ScanCounts counts = scan_library(path_to_text(made.root));
    std::printf("%d songs listed, %d with a title, a singer and a length\n", counts.songs, counts.complete);

    bench::FastestRuns reporter;
    if (!bench::run_keeping_freed_memory(argc, argv, reporter)) {
        return 1;
    }
    std::printf("\nAgainst a bare POSIX walk of the same tree (fastest runs):\n");
    bool met = bench::print_ratio("list_songs + read_song_details x 20,000 / walk",
                                  reporter.time("scan_and_details") / reporter.time("bare_posix_walk"), 1.5);
    const double peak_mb = static_cast<double>(fresh_scan_peak_kib(made.root)) / 1024;
    const bool within = peak_mb > 0 && peak_mb <= kMostPeakMegabytes;
    std::printf("%-48s %6.1f MB  (goal <= %.0f MB)%s\n", "peak memory of the scan in a fresh process", peak_mb,
                kMostPeakMegabytes, within ? "" : "  MISSED");
    met = within && met;
    return met && counts.songs == bench::kLibrarySongs && counts.complete == counts.songs ? 0 : 1;
}
