#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The console table, plus each benchmark's seconds per iteration kept as they are reported, so a
// program can print its ratio lines against an anchor measured in the same run. Times are kept in
// seconds whatever unit a benchmark prints in, under both the full name ("BM_X/real_time") and the
// function's name ("BM_X").
class RunTimesReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double cpu = 0;
        double real = 0;
    };

    explicit RunTimesReporter(OutputOptions options = OO_Defaults)
        : ConsoleReporter(options)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            double iterations = static_cast<double>(run.iterations);
            Times times { run.cpu_accumulated_time / iterations, run.real_accumulated_time / iterations };
            times_[run.benchmark_name()] = times;
            times_[run.run_name.function_name] = times;
        }
    }

    // Absent when the benchmark did not run (filtered out or failed).
    std::optional<Times> times(const std::string& name) const
    {
        auto found = times_.find(name);
        if (found == times_.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, Times> times_;
};
