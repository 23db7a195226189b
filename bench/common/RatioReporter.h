// A console reporter that also keeps the adjusted real time of every benchmark run by its name,
// so that a benchmark program can print ratios between them at the end. With repetitions the
// median of the repetitions counts (it is reported also with --benchmark_report_aggregates_only).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of a benchmark by its full name ("BM_X/real_time"): the median of its repetitions,
    // else its last run; 0 when it did not run.
    double Time(const std::string& name) const {
        if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
        const auto it = times_.find(name);
        return it == times_.end() ? 0 : it->second;
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, double> medians_;
};

}  // namespace benchsupport
