// The run's status line as both windows show it.
#include "app/core/progress_text.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"

namespace kirimine::testing {
namespace {

// A total of 0 means none is known, so only the done count shows. A known total follows " / " even
// when it is smaller than done, as in 4,096 / 100, and the minus sign stays ahead of the groups.
TEST(ProgressTextTest, CountsAreGroupedInThreesWithTheTotalWhenKnown) {
  struct Case {
    std::int64_t done, total;
    const char* expected;
  } cases[] = {
      {0, 0, "0"},
      {999, 0, "999"},
      {1000, 0, "1,000"},
      {45277184, 0, "45,277,184"},
      {45277184, 67108864, "45,277,184 / 67,108,864"},
      {4096, 100, "4,096 / 100"},
      {-1234567, 0, "-1,234,567"},
  };
  for (const Case& c : cases) EXPECT_EQ(progressCount(c.done, c.total), c.expected) << c.done;
}

TEST(ProgressTextTest, TheStatusShowsTheStepAndTheCount) {
  struct Case {
    int step, steps;
    const char* count;
    const char* expected;
  } cases[] = {
      {0, 0, "", "実行中"},
      {0, 0, "4,096 / 8,192", "実行中 4,096 / 8,192"},
      {2, 0, "", "手順 2  実行中"},
      {2, 3, "1,000", "手順 2 / 3  実行中 1,000"},
  };
  // A zero step leaves out the step part and zero steps leave out the " / 3". An empty count
  // leaves the status ending at 実行中.
  for (const Case& c : cases) EXPECT_EQ(cp932ToUtf8(progressStatus(c.step, c.steps, c.count)), c.expected);
}

}  // namespace
}  // namespace kirimine::testing
