// The benchmark program: the usual console output, then a summary of the scan
// benchmarks as ratios.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

#include "scan_bench.h"

namespace {

// Prints as the console reporter does (without colours, for logs and the
// README) and keeps each run's bytes per second and paired ratio.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      // The name without the "/real_time" suffix: "scan/block_loop/16".
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (auto rate = run.counters.find("bytes_per_second"); rate != run.counters.end())
        bytesPerSecond[name] = rate->second.value;
      if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
        pairedRatios[name] = ratio->second.value;
    }
  }
  std::map<std::string, double> bytesPerSecond;
  std::map<std::string, double> pairedRatios;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  kirimine::bench::printScanRatios(std::cout, reporter.bytesPerSecond, reporter.pairedRatios);
  return 0;
}
