#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// The console report of Google Benchmark that also keeps the real time of each benchmark, so
// that a summary can be printed when all have run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Milliseconds of real time per iteration, by the name the benchmark was registered with:
    // the median of the repetitions when it is repeated; absent when
    // it failed.
    const std::map<std::string, double>& realMilliseconds() const { return realMilliseconds_; }
    // The user counters of each benchmark, of the same run as its time.
    const std::map<std::string, std::map<std::string, double>>& counters() const {
        return counters_;
    }

private:
    std::map<std::string, double> realMilliseconds_;
    std::map<std::string, std::map<std::string, double>> counters_;
    std::set<std::string> medians_;
};
