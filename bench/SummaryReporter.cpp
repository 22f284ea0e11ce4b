/*
 * Picks one time and set of counters per function name from the runs passing through, then hands
 * all runs, failed ones included, on to the console report.
 */
#include "SummaryReporter.h"

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        // With repetitions, the median of them; else the one run.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type != Run::RT_Iteration && !median) continue;
        const std::string& name = run.run_name.function_name;
        // Single runs overwrite each other until a median arrives; after that only another median
        // replaces it.
        if (median || !medians_.count(name)) {
            // The multiplier is units per second: 2500 us / 1e6 * 1e3 = 2.5 ms.
            realMilliseconds_[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            if (median) medians_.insert(name);
            auto& counters = counters_[name];
            for (const auto& [counter, value] : run.counters) counters[counter] = value;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}
