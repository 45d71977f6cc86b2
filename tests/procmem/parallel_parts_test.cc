// Work shared out among threads: every part done once, and a part's failure
// brought back to the caller.
#include "procmem/parallel_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kirimine {
namespace {

// For each worker count, 1000 parts each bump their own atomic counter, and every counter must end
// at exactly 1. With 64 workers, most workers may find no part left, yet none may be skipped or
// repeated.
TEST(ParallelPartsTest, EveryPartIsDoneOnceWhateverTheThreads) {
  for (std::size_t workers : {1u, 2u, 4u, 64u}) {
    std::vector<std::atomic<int>> done(1000);
    runParts(done.size(), workers, [&](std::size_t part) { ++done[part]; });
    for (std::size_t i = 0; i < done.size(); ++i) ASSERT_EQ(done[i], 1) << workers << " workers, part " << i;
  }
  // With zero parts the callback must never run; FAIL() inside it would mark the test failed.
  runParts(0, 4, [](std::size_t) { FAIL() << "no part to do"; });
}

// With one worker, all five parts run on the calling thread in index order, 0 to 4.
TEST(ParallelPartsTest, OneThreadDoesThePartsInOrderOnTheCaller) {
  std::vector<std::size_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  runParts(5, 1, [&](std::size_t part) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(part);
  });
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(ParallelPartsTest, APartsFailureReachesTheCallerAndEndsTheWork) {
  std::vector<std::size_t> begun;
  // With one worker, the throw at part 3 stops the loop: parts 4 to 9 never begin, and the
  // exception leaves runParts itself.
  EXPECT_THROW(runParts(10, 1,
                        [&](std::size_t part) {
                          begun.push_back(part);
                          if (part == 3) throw std::runtime_error("part 3");
                        }),
               std::runtime_error);
  EXPECT_EQ(begun, (std::vector<std::size_t>{0, 1, 2, 3}));

  // With four workers, only the exception reaching the caller is checked, not which other parts
  // ran.
  EXPECT_THROW(runParts(1000, 4,
                        [](std::size_t part) {
                          if (part == 10) throw std::runtime_error("part 10");
                        }),
               std::runtime_error);
}

}  // namespace
}  // namespace kirimine
