// Speed of decode_page, the keyword site's page decoding, over UTF-8 search pages of
// 1 MiB and 4 MiB. It must grow linearly with the page (4 MiB / 1 MiB time at most
// 4.4) and cost at most three times what ICU alone takes to convert the same bytes
// from UTF-8 to code page 936; the program exits with 1 when a goal is missed.

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "fastest_runs.h"
#include "lookup/code_page.h"

namespace kevra {
namespace {

constexpr int64_t kMiB = 1 << 20;

// A keyword site's result page in UTF-8: rows of markup with Chinese titles and
// singers, links whose keywords are "%" escapes, and now and then an accented letter.
// The same bytes on every run.
std::string search_page(int64_t size)
{
    constexpr const char* kWords[] = {"\xE6\xAD\x8C\xE8\xAF\x8D", "\xE4\xB8\x8B\xE8\xBD\xBD", "\xE5\x91\xA8\xE6\x9D\xB0\xE4\xBC\xA6",
                                      "\xE7\x88\xB1\xE6\x83\x85", "\xE6\x9C\x88\xE4\xBA\xAE", "L\xC3\xA9on", "Let It Be"};
    uint32_t state = 12345;
    const auto next = [&state](uint32_t bound) {
        state = state * 1103515245U + 12345U;
        return (state >> 8) % bound;
    };
    std::string page;
    page.reserve(static_cast<std::size_t>(size) + 256);
    while (static_cast<int64_t>(page.size()) < size) {
        page += "<li><a href=\"/?keyword=%E6%AD%8C%E8%AF%8D&amp;field=all\">";
        for (uint32_t n = 1 + next(4); n > 0; --n) {
            page += kWords[next(std::size(kWords))];
        }
        page += "</a> - <span class=\"singer\">";
        page += kWords[next(std::size(kWords))];
        page += "</span> <a href=\"/download/lrc/";
        page += std::to_string(next(100000));
        page += "\">LRC</a></li>\r\n";
    }
    page.resize(static_cast<std::size_t>(size));
    return page;
}

// Copies of each page that together exceed the largest cache, taken in turn, so that
// every iteration reads its page from memory whatever its size.
constexpr int64_t kRotationMiB = 64;

const std::vector<Text>& pages(int64_t mebibytes)
{
    static std::map<int64_t, std::vector<Text>> copies;
    std::vector<Text>& result = copies[mebibytes];
    if (result.empty()) {
        result.assign(static_cast<std::size_t>(kRotationMiB / mebibytes), Text(search_page(mebibytes * kMiB)));
    }
    return result;
}

void set_bytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * state.range(0) * kMiB);
}

void decode(benchmark::State& state)
{
    const std::vector<Text>& copies = pages(state.range(0));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode_page(copies[next++ % copies.size()]));
    }
    set_bytes(state);
}

// The same bytes converted by ICU alone, UTF-8 to code page 936 in one call, into a
// result of the largest size the conversion can need.
void icu_baseline(benchmark::State& state)
{
    const std::vector<Text>& copies = pages(state.range(0));
    UErrorCode status = U_ZERO_ERROR;
    UConverter* utf8 = ucnv_open("UTF-8", &status);
    UConverter* gbk = ucnv_open("windows-936-2000", &status);
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU has no converter");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const Text& page = copies[next++ % copies.size()];
        std::string out(page.view().size() * 2, '\0');
        char* target = out.data();
        const char* source = page.data();
        status = U_ZERO_ERROR;
        ucnv_convertEx(gbk, utf8, &target, out.data() + out.size(), &source, source + page.length(), nullptr, nullptr,
                       nullptr, nullptr, true, true, &status);
        out.resize(static_cast<std::size_t>(target - out.data()));
        benchmark::DoNotOptimize(Text(std::move(out)));
    }
    ucnv_close(utf8);
    ucnv_close(gbk);
    set_bytes(state);
}

BENCHMARK(decode)->Arg(1)->Arg(4);
BENCHMARK(icu_baseline)->Arg(1)->Arg(4);

}  // namespace
}  // namespace kevra

int main(int argc, char** argv)
{
    using namespace kevra;
    bench::FastestRuns reporter;
    if (!bench::run_keeping_freed_memory(argc, argv, reporter)) {
        return 1;
    }

    std::printf("\n");
    bool met = bench::print_ratio("decode/4 / decode/1", reporter.time("decode/4") / reporter.time("decode/1"), 4.4);
    met = bench::print_ratio("decode/1 / icu_baseline/1", reporter.time("decode/1") / reporter.time("icu_baseline/1"), 3.0) &&
          met;
    return met ? 0 : 1;
}
