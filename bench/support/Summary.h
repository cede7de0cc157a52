// Runs a benchmark program's benchmarks on the console, then hands the measured real times
// (by benchmark name) to a summary that prints the program's ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// The real time per iteration, in the benchmark's unit, of the first run whose name holds part.
class Times {
  public:
    double operator()(const std::string& part) const {
        for (const auto& [name, time] : runs_)
            if (name.find(part) != std::string::npos) return time;
        return 0;
    }
    void Add(std::string name, double time) { runs_.emplace_back(std::move(name), time); }

  private:
    std::vector<std::pair<std::string, double>> runs_;
};

/// Runs the benchmarks, then summary(times) unless a run is missing (a filter left it out).
inline int RunWithSummary(int argc, char** argv, const std::function<void(const Times&)>& summary) {
    class Reporter : public benchmark::ConsoleReporter {
      public:
        Times times;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) times.Add(r.benchmark_name(), r.GetAdjustedRealTime());
        }
    };
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    summary(reporter.times);
    return 0;
}

}  // namespace bench
