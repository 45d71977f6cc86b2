// Guard regions cut out of the readable runs of a memory map.
#include "platform/linux/guard_pages.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kirimine {
namespace {

// Worked trace: run 0x1000–0x5000 loses 0x1000–0x2000, 0x3000–0x4000 and 0x4000–0x5000, leaving
// 0x2000–0x3000. Guard 0x4000–0x6000 spans two runs, and 0x8000–0xA800 cuts into both later runs.
// Each remnant keeps its own run's certain flag.
TEST(LinuxGuardPagesTest, GuardRangesAreCutOutAndEachPartKeepsItsTrust) {
  const std::vector<MappedRun> runs = {{0x1000, 0x5000, true}, {0x5000, 0x9000, false}, {0xA000, 0xB000, true}};
  const std::vector<AddressRange> guards = {{0x0, 0x2000}, {0x3000, 0x4000}, {0x4000, 0x6000}, {0x8000, 0xA800}};
  std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>> got;
  for (const MappedRun& r : withoutRanges(runs, guards)) got.emplace_back(r.start, r.end, r.certain);
  EXPECT_EQ(got, (std::vector<std::tuple<std::uint64_t, std::uint64_t, bool>>{
                     {0x2000, 0x3000, true}, {0x6000, 0x8000, false}, {0xA800, 0xB000, true}}));
  // With no guards, every run passes through whole.
  EXPECT_EQ(withoutRanges(runs, {}).size(), 3u);
}

}  // namespace
}  // namespace kirimine
