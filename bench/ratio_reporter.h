// The console reporter of the benchmarks that set the tool against plain
// system calls: it keeps the time of every run, and printRatio prints
// plain / tool for two of them with the goal it should meet.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kirimine {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that the output reads well in a file.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string name = r.benchmark_name();
      times[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
};

// A goal of 0 or less prints the ratio alone.
inline void printRatio(const RatioReporter& r, const char* what, const std::string& plain, const std::string& tool,
                       double goal) {
  auto p = r.times.find(plain);
  auto t = r.times.find(tool);
  if (p == r.times.end() || t == r.times.end() || t->second <= 0) return;
  const double ratio = p->second / t->second;
  if (goal <= 0) std::printf("ratio %-48s %6.3f\n", what, ratio);
  else std::printf("ratio %-48s %6.3f  (goal >= %.1f: %s)\n", what, ratio, goal, ratio >= goal ? "met" : "NOT met");
}

}  // namespace kirimine
