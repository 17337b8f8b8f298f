// Speed of the core text and stream primitives over 1 MiB and 4 MiB of mixed GBK and
// ASCII text. Every operation must grow linearly with its input: the program prints
// each one's 4 MiB / 1 MiB time ratio (goal at most 4.4) and exact find_text against
// memmem on the same bytes (goal at most 3), and exits with 1 when a goal is missed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/text.h"
#include "fastest_runs.h"

namespace kevra {
namespace {

constexpr int64_t kMiB = 1 << 20;
// A marker that appears only once, at the very end, so a search reads everything.
constexpr const char* kLastMarker = "<div class=\"lrc-end\">";
// A marker scattered through the text, collected hit after hit.
constexpr const char* kListMarker = "<li>";

// Lyric-page-like text: ASCII words and GBK characters (some with second bytes in the
// ASCII range, backslash and letters included), lines ended by "\n" or "\r\n", and a
// list marker in some lines, in either letter case. The same bytes on every run.
std::string mixed_text(int64_t size)
{
    uint32_t state = 12345;
    const auto next = [&state](uint32_t bound) {
        state = state * 1103515245U + 12345U;
        return (state >> 8) % bound;
    };
    std::string text;
    text.reserve(static_cast<std::size_t>(size) + 64);
    int64_t line_length = 0;
    while (static_cast<int64_t>(text.size()) < size) {
        switch (next(4)) {
        case 0:
            for (uint32_t n = 3 + next(6); n > 0; --n) {
                text += static_cast<char>((next(2) == 0 ? 'a' : 'A') + next(26));
            }
            text += ' ';
            break;
        case 1:
        case 2:
            for (uint32_t n = 1 + next(4); n > 0; --n) {
                text += static_cast<char>(0xB0 + next(0x48));
                text += static_cast<char>(next(3) == 0 ? 0x40 + next(0x3F) : 0xA1 + next(0x5E));
            }
            break;
        default:
            text += next(8) == 0 ? (next(2) == 0 ? kListMarker : "<LI>") : ", ";
            break;
        }
        if (static_cast<int64_t>(text.size()) - line_length > 40 + next(40)) {
            text += next(2) == 0 ? "\n" : "\r\n";
            line_length = static_cast<int64_t>(text.size());
        }
    }
    text.resize(static_cast<std::size_t>(size) - std::strlen(kLastMarker));
    text += kLastMarker;
    return text;
}

// Copies of one input that together exceed the largest cache, taken in turn, so that
// every iteration reads its input from memory: a 4 MiB input never stays in the
// nearer caches, and a 1 MiB one must not either, or the ratio would show where the
// input happens to fit rather than how the work grows.
constexpr int64_t kRotationMiB = 64;

const std::vector<Text>& inputs(int64_t mebibytes)
{
    static std::map<int64_t, std::vector<Text>> copies;
    std::vector<Text>& result = copies[mebibytes];
    if (result.empty()) {
        const Text text(mixed_text(mebibytes * kMiB));
        result.assign(static_cast<std::size_t>(kRotationMiB / mebibytes), text);
    }
    return result;
}

// Each iteration's input, the next copy in turn.
class Rotation {
public:
    explicit Rotation(const benchmark::State& state) : copies_(inputs(state.range(0))) {}
    const Text& next() { return copies_[next_++ % copies_.size()]; }

private:
    const std::vector<Text>& copies_;
    std::size_t next_ = 0;
};

void set_bytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * state.range(0) * kMiB);
}

void find_exact(benchmark::State& state)
{
    Rotation rotation(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(find_text(rotation.next(), kLastMarker));
    }
    set_bytes(state);
}

void find_ignore_case(benchmark::State& state)
{
    Rotation rotation(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(find_text(rotation.next(), "<DIV CLASS=\"LRC-END\">", 1, true));
    }
    set_bytes(state);
}

void memmem_baseline(benchmark::State& state)
{
    Rotation rotation(state);
    for (auto _ : state) {
        const Text& text = rotation.next();
        benchmark::DoNotOptimize(memmem(text.data(), text.view().size(), kLastMarker, std::strlen(kLastMarker)));
    }
    set_bytes(state);
}

void split_lines(benchmark::State& state)
{
    Rotation rotation(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(split_text(rotation.next(), "\n"));
    }
    set_bytes(state);
}

void collect_markers(benchmark::State& state)
{
    Rotation rotation(state);
    for (auto _ : state) {
        const Text& text = rotation.next();
        int32_t count = 0;
        for (int32_t hit = find_text(text, kListMarker, 1, true); hit != -1;
             hit = find_text(text, kListMarker, hit + 1, true)) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    set_bytes(state);
}

void read_lines(benchmark::State& state)
{
    std::vector<FileNumber> streams;
    for (const Text& text : inputs(state.range(0))) {
        streams.push_back(open_memory_stream());
        stream_write_text(streams.back(), text);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const FileNumber stream = streams[next++ % streams.size()];
        stream_rewind(stream);
        while (!stream_at_end(stream)) {
            benchmark::DoNotOptimize(stream_read_line(stream));
        }
    }
    for (const FileNumber stream : streams) {
        close_file(stream);
    }
    set_bytes(state);
}

BENCHMARK(find_exact)->Arg(1)->Arg(4);
BENCHMARK(find_ignore_case)->Arg(1)->Arg(4);
BENCHMARK(memmem_baseline)->Arg(1)->Arg(4);
BENCHMARK(split_lines)->Arg(1)->Arg(4);
BENCHMARK(collect_markers)->Arg(1)->Arg(4);
BENCHMARK(read_lines)->Arg(1)->Arg(4);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    using namespace kevra;
    bench::FastestRuns reporter;
    if (!bench::run_keeping_freed_memory(argc, argv, reporter)) {
        return 1;
    }

    std::printf("\nGrowth from 1 MiB to 4 MiB (fastest runs):\n");
    bool met = true;
    for (const std::string name : {"find_exact", "find_ignore_case", "split_lines", "collect_markers", "read_lines"}) {
        met = bench::print_ratio(name.c_str(), reporter.time(name + "/4") / reporter.time(name + "/1"), 4.4) && met;
    }
    std::printf("\nExact find_text against memmem:\n");
    for (const std::string size : {"/1", "/4"}) {
        const std::string what = "find_exact" + size + " / memmem" + size;
        met = bench::print_ratio(what.c_str(), reporter.time("find_exact" + size) / reporter.time("memmem_baseline" + size), 3.0) &&
              met;
    }
    return met ? 0 : 1;
}
