#pragma once

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <optional>
#include <string>

// Console output as usual, keeping each benchmark's mean real time per iteration (the median of
// its repetitions when it repeats) so that a ratio of two of them can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration || (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    // Prints "<what>: <ratio>x (goal: at most <goal>x)" for the benchmarks whose names start with
    // the two prefixes, when both ran; without a goal (0) only the ratio.
    void printRatio(const std::string &what, const std::string &numerator, const std::string &denominator, double goal = 0) const
    {
        const auto top = timeOf(numerator);
        const auto bottom = timeOf(denominator);
        if (!top || !bottom)
            return;
        std::cout << what << ": " << *top / *bottom << "x";
        if (goal > 0)
            std::cout << " (goal: at most " << goal << "x)";
        std::cout << std::endl;
    }

private:
    std::optional<double> timeOf(const std::string &prefix) const
    {
        for (const auto &[name, time] : m_times) {
            if (name.rfind(prefix, 0) == 0)
                return time;
        }
        return std::nullopt;
    }

    std::map<std::string, double> m_times;
};
