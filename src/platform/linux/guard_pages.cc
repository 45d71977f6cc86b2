/*
 * Asks the kernel which pages of an address range are guard regions, then cuts those ranges out of
 * readable runs. guardRanges sends the PAGEMAP_SCAN ioctl on an open page map descriptor and
 * collects up to 256 guard regions per call. It resumes each batch where the kernel's walk
 * stopped. When no scan can be made, the kernel version decides the result: only a kernel older
 * than 6.13 can be said to have no guard regions. withoutRanges takes that ascending list and
 * splits each run around it.
 */
#include "platform/linux/guard_pages.h"

#include <sys/ioctl.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

namespace kirimine {
namespace {

// The PAGEMAP_SCAN request of linux/fs.h (Linux 6.7), spelt out for older
// headers.
struct PageRegion {
  std::uint64_t start, end, categories;
};
struct PageMapScan {
  std::uint64_t size, flags, start, end, walkEnd, vec, vecLen, maxPages;
  std::uint64_t categoryInverted, categoryMask, categoryAnyofMask, returnMask;
};
constexpr unsigned long kPageMapScan = _IOWR('f', 16, PageMapScan);
constexpr std::uint64_t kPageIsGuard = 1u << 8;  // Linux 6.14

// Guard regions came with Linux 6.13; an older kernel has none to tell.
bool kernelMayHaveGuardRegions() {
  utsname name{};
  int major = 0, minor = 0;
  // When uname fails or the release does not parse, guard regions are assumed possible. A release
  // "6.8.0-generic" reads as 6 and 8 and gives false.
  if (uname(&name) != 0 || std::sscanf(name.release, "%d.%d", &major, &minor) != 2) return true;
  return major > 6 || (major == 6 && minor >= 13);
}

}  // namespace

bool guardRanges(int pagemapFd, std::uint64_t start, std::uint64_t end, std::vector<AddressRange>& out) {
  out.clear();
  // Without a descriptor, success with an empty list is reported only where guard regions cannot
  // exist.
  if (pagemapFd < 0) return !kernelMayHaveGuardRegions();
  std::array<PageRegion, 256> found{};
  for (std::uint64_t at = start; at < end;) {
    PageMapScan scan{};
    scan.size = sizeof scan;
    scan.start = at;
    scan.end = end;
    // The kernel writes matching regions into `found` and returns their count as n.
    scan.vec = reinterpret_cast<std::uintptr_t>(found.data());
    scan.vecLen = found.size();
    // With both masks set to the guard bit, only pages carrying it are reported.
    scan.categoryMask = kPageIsGuard;
    scan.returnMask = kPageIsGuard;
    int n = ::ioctl(pagemapFd, kPageMapScan, &scan);
    // An interrupted call is retried from the same `at`.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return !kernelMayHaveGuardRegions();
    for (int i = 0; i < n; ++i) {
      const PageRegion& guard = found[static_cast<std::size_t>(i)];
      out.emplace_back(guard.start, guard.end);
    }
    // A walk end that has not moved past `at` ends the loop instead of repeating the same scan.
    if (scan.walkEnd <= at) break;
    at = scan.walkEnd;
  }
  return true;
}

std::vector<MappedRun> withoutRanges(const std::vector<MappedRun>& runs, const std::vector<AddressRange>& cut) {
  std::vector<MappedRun> out;
  // Both lists are ascending, so this cursor only moves forward across runs. Cuts ending at or
  // before a run's start are passed for good.
  auto hole = cut.begin();
  for (MappedRun run : runs) {
    while (hole != cut.end() && hole->second <= run.start) ++hole;
    // `hole` is not advanced here, so a cut reaching into the next run is seen again. For run
    // [0x1000,0x5000) and cut [0x2000,0x3000), this pushes [0x1000,0x2000) and moves the start to
    // 0x3000.
    for (auto h = hole; h != cut.end() && h->first < run.end; ++h) {
      if (h->first > run.start) out.push_back({run.start, h->first, run.certain, run.writable});
      run.start = std::max(run.start, h->second);
    }
    // What is left after the last cut, [0x3000,0x5000) in that example, is kept whole.
    if (run.start < run.end) out.push_back(run);
  }
  return out;
}

}  // namespace kirimine
