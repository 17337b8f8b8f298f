#pragma once
// Shared by the benchmark programs: each benchmark's fastest run, and ratios printed
// against their goals.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace kevra::bench {

// Keeps the fastest CPU time (the process's own and the kernel's work for it) of each
// benchmark over its repetitions: the machine is shared, and the fastest run is the
// one least disturbed by others.
class FastestRuns : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const double time = run.GetAdjustedCPUTime();
            auto [it, added] = fastest_.emplace(run.benchmark_name(), time);
            if (!added) {
                it->second = std::min(it->second, time);
            }
        }
    }

    // The fastest time of the benchmark so named, or NaN when it did not run.
    double time(const std::string& name) const
    {
        const auto it = fastest_.find(name);
        return it == fastest_.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
    }

private:
    std::map<std::string, double> fastest_;
};

// Runs the benchmarks that the command line selects and keeps each one's fastest run in
// reporter; false when the command line holds an argument that no option knows. Freed
// memory stays in the process between iterations. Otherwise the allocator gives a
// larger input's results back to the system after each iteration, past its size
// thresholds, and faults them in again page by page in the next: a cost of those
// thresholds, not of the operations measured.
inline bool run_keeping_freed_memory(int& argc, char** argv, FastestRuns& reporter)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return false;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

// Prints the ratio with its goal; true when the goal is met.
inline bool print_ratio(const char* what, double ratio, double goal)
{
    const bool met = ratio <= goal;
    std::printf("%-48s %6.2f  (goal <= %.1f)%s\n", what, ratio, goal, met ? "" : "  MISSED");
    return met;
}

}  // namespace kevra::bench
