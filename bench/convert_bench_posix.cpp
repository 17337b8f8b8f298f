// Speed of the encoding converter against a plain loop over the same files: converting
// a folder of 2,000 lyric files of 4 KiB (UTF-8, Chinese with time marks, as a
// download tool writes them) into GBK with convert_folder, listing, reading, detecting,
// converting and writing atomically included, against a loop that reads each file and
// writes the same bytes to a file of the same name (open, read, close; open, write,
// close) with no conversion (goal at most 2.0 times). The same loop with the write
// rule of the converter (a temporary file, fsync and rename) is printed beside it, to
// show what the atomic write costs by itself. Exits with 1 when the goal is missed.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "convert/convert_run.h"
#include "core/os_text.h"
#include "fastest_runs.h"
#include "silent_view.h"

namespace kevra {
namespace {

constexpr int kFiles = 2000;
constexpr std::size_t kFileSize = 4096;

// The bytes of a UTF-8 literal; plain literals are GBK in this build.
std::string utf8(std::u8string_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// 4 KiB of a UTF-8 lyric: time marks and Chinese lines, cut at a line's end.
std::string lyric_bytes(int n)
{
    std::string lyric = utf8(u8"[ti:月亮代表我的心]\n[ar:邓丽君]\n");
    for (int line = 0; lyric.size() < kFileSize; ++line) {
        char mark[32];
        std::snprintf(mark, sizeof mark, "[%02d:%02d.%02d]", line / 60, line % 60, n % 100);
        std::string next = std::string(mark) + utf8(u8"你问我爱你有多深 我爱你有几分 Moon River\r\n");
        if (lyric.size() + next.size() > kFileSize) {
            lyric.append(kFileSize - lyric.size(), ' ');
            break;
        }
        lyric += next;
    }
    return lyric;
}

struct Folders {
    // One folder per process, so that two runs at the same time keep apart.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kevra-convert-bench-" + std::to_string(::getpid()));
    std::filesystem::path source = root / "source";
    std::filesystem::path converted = root / "converted";
    std::filesystem::path copied = root / "copied";
    std::vector<std::string> names;

    Folders()
    {
        std::filesystem::create_directories(source);
        std::filesystem::create_directories(copied);
        for (int n = 0; n < kFiles; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "%04d.lrc", n);
            names.emplace_back(name);
            std::ofstream(source / name, std::ios::binary) << lyric_bytes(n);
        }
    }
    ~Folders()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

Folders* folders = nullptr;

void convert(benchmark::State& state)
{
    const Text source = path_to_text(folders->source);
    const Text output = path_to_text(folders->converted);
    for (auto _ : state) {
        SilentView view;
        ProgramState program;
        const ConvertResult result = convert_folder(view, program, source, output, TargetEncoding::Gbk);
        if (result.counts.converted != kFiles) {
            state.SkipWithError("not every file was converted");
        }
    }
}

bool read_file(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bytes.resize(kFileSize);
    const ssize_t count = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return true;
}

void plain_copy(benchmark::State& state)
{
    const std::string source = folders->source.string() + "/";
    const std::string output = folders->copied.string() + "/";
    std::string bytes;
    for (auto _ : state) {
        for (const std::string& name : folders->names) {
            read_file(source + name, bytes);
            const int fd = ::open((output + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::close(fd);
        }
    }
}

void plain_atomic_copy(benchmark::State& state)
{
    const std::string source = folders->source.string() + "/";
    const std::string output = folders->copied.string() + "/";
    std::string bytes;
    for (auto _ : state) {
        for (const std::string& name : folders->names) {
            read_file(source + name, bytes);
            const std::string temporary = output + ".tmp-" + name;
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::fsync(fd);
            ::close(fd);
            ::rename(temporary.c_str(), (output + name).c_str());
        }
    }
}

BENCHMARK(convert)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_copy)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_atomic_copy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    using namespace kevra;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Folders made;
    folders = &made;
    bench::FastestRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nAgainst a plain loop over the same 2,000 files of 4 KiB (fastest runs):\n");
    const bool met = bench::print_ratio("convert_folder into GBK / read+write loop",
                                        reporter.time("convert") / reporter.time("plain_copy"), 2.0);
    std::printf("%-48s %6.2f  (for comparison)\n", "convert_folder / read+temporary+fsync+rename",
                reporter.time("convert") / reporter.time("plain_atomic_copy"));
    return met ? 0 : 1;
}
