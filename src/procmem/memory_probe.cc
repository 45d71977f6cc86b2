// Probing: every page of a range is read one byte at a time, and every run of
// readable pages becomes a region.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "procmem/qbmio1.h"

namespace kirimine {
namespace {

constexpr int kProgressEvery = 1024;  // pages between two progress reports

}  // namespace

void QBMio1::mgcrt(int firstPage, int lastPage) {
  if (!probeRangeAllowed(firstPage, lastPage)) return;
  const std::int32_t savedQuietReadErrors = quietReadErrors;
  const std::int32_t savedLastReadFailed = lastReadFailed;
  quietReadErrors = 1;
  regionCount_ = 0;
  probeRegions(firstPage, lastPage);
  lastReadFailed = savedLastReadFailed;
  quietReadErrors = savedQuietReadErrors;
}

// A run of readable pages p..q gives the region [p * 4096, (q + 1) * 4096); a
// run that reaches the last probed page ends at that page's address. Pages
// at 4 GiB and above do not exist in the target, a full table ends the probe,
// and so does a target that cannot be found or opened (one message, not one
// per page).
// A first page outside the 32-bit space is refused before anything changes.
bool QBMio1::probeRangeAllowed(int firstPage, int lastPage) {
  if (lastPage < firstPage || (firstPage >= 0 && firstPage < kTargetPageCount)) return true;
  show(msg::kPageOutOfRange + std::to_string(firstPage));
  return false;
}

void QBMio1::probeRegions(int firstPage, int lastPage) {
  if (lastPage < firstPage || !probeRangeAllowed(firstPage, lastPage)) return;
  const int stopPage = std::min(lastPage, kTargetPageCount - 1);
  const std::int64_t total = static_cast<std::int64_t>(stopPage) - firstPage + 1;
  outsideRegion_ = 1;
  bool stopped = false;
  for (int p = firstPage; p <= stopPage && !stopped; ++p) {
    probeAddress_ = static_cast<std::uint32_t>(p) * kMemoryPageSize;
    int r = readBlock(probeAddress_, 1);
    if (!lastBlockReachedTarget()) stopped = true;
    else if (r != 0) closeRegion();
    else if (outsideRegion_ == 1) stopped = !openRegion(probeAddress_);
    if ((p - firstPage) % kProgressEvery == 0) advanceProgress(p - firstPage, total);
  }
  closeRegion();
  advanceProgress(total, total);
  if (!stopped && lastPage > stopPage) show(msg::kProbeStoppedAtFourGiB + std::to_string(lastPage));
}

bool QBMio1::openRegion(std::uint32_t address) {
  if (regionCount_ == kMemoryRegionCount) {
    show(msg::kTooManyRegions + std::to_string(address / kMemoryPageSize));
    return false;
  }
  regions_[static_cast<std::size_t>(regionCount_)].start = address;
  ++regionCount_;
  outsideRegion_ = 0;
  return true;
}

void QBMio1::closeRegion() {
  if (outsideRegion_ != 0) return;
  const int k = regionCount_ - 1;
  UBMRGT& r = regions_[static_cast<std::size_t>(k)];
  r.end = probeAddress_;
  r.length = static_cast<std::int32_t>(r.end - r.start);
  r.dumpFileName = regionNamePrefix_ + regionNameMiddle_ + std::to_string(k) + regionNameSuffix_;
  r.excluded = 0;
  r.checkState = 0;
  outsideRegion_ = 1;
}

}  // namespace kirimine
