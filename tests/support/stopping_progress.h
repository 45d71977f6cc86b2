// Progress that records what a run reports and asks to stop where a test
// says, as a player pressing Esc would.
#pragma once

#include <climits>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace kirimine::testing {

class StoppingProgress : public Progress {
 public:
  void advance(std::int64_t done, std::int64_t total) override {
    reports.push_back(done);
    totals.push_back(total);
    if (static_cast<int>(reports.size()) >= stopAtReport) stop = true;
  }
  void beginStep(int step, int steps) override {
    steps_.push_back({step, steps});
    if (step == stopAtStep) stop = true;
  }
  bool stopRequested() const override { return stop; }
  const std::vector<std::pair<int, int>>& stepsBegun() const { return steps_; }

  int stopAtReport = INT_MAX;  // the report (from 1) after which to stop
  int stopAtStep = 0;          // the step (from 1) at whose start to stop
  bool stop = false;
  std::vector<std::int64_t> reports;
  std::vector<std::int64_t> totals;  // the total of each report, 0 when unknown

 private:
  std::vector<std::pair<int, int>> steps_;
};

}  // namespace kirimine::testing
