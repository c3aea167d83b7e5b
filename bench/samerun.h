#pragma once

// Figures of one run compared with each other: the machine's load changes
// from run to run, so only ratios within a run mean much.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The console output as usual, and each benchmark's time per iteration in
// seconds (the median when the run repeats), for the ratios printed after it.
class SameRunReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            Figure& figure = m_figures[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    figure = {seconds, 1, true};
            } else if (!figure.median) {
                figure.total += seconds;
                ++figure.runs;
            }
        }
    }

    // Prints "name: time, ratio to each reference" for the named benchmarks
    // that ran.
    void printRatios(const std::vector<std::string>& names,
                     const std::vector<std::string>& references) const {
        std::printf("\nSame-run figures:\n");
        for (const std::string& name : names) {
            const double time = seconds(name);
            if (time <= 0)
                continue;
            std::printf("  %-16s %9.1f ms", name.c_str(), time * 1000);
            for (const std::string& reference : references) {
                if (reference != name && seconds(reference) > 0)
                    std::printf("   %.2fx %s", time / seconds(reference), reference.c_str());
            }
            std::printf("\n");
        }
    }

private:
    struct Figure {
        double total = 0;
        int runs = 0;
        bool median = false;
    };
    double seconds(const std::string& name) const {
        const auto found = m_figures.find(name);
        return found == m_figures.end() || found->second.runs == 0
                   ? 0
                   : found->second.total / found->second.runs;
    }
    std::map<std::string, Figure> m_figures;
};

// A word the shell passes on as it stands.
inline std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command once per iteration, its output dropped.
inline void runCommand(benchmark::State& state, const std::string& command) {
    const std::string quiet = command + " > /dev/null";
    for (auto _ : state) {
        if (std::system(quiet.c_str()) != 0) {
            state.SkipWithError("the command failed");
            break;
        }
    }
}
