// Probing: every run of readable pages of a range becomes a region. A page
// is readable when a one-byte read at its start succeeds. The target's memory
// map tells that for most pages at once; where the system cannot give a map,
// every page is read.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "procmem/qbmio1.h"
#include "procmem/readable_pages.h"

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

// A first page outside the 32-bit space is refused before anything changes.
bool QBMio1::probeRangeAllowed(int firstPage, int lastPage) {
  if (lastPage < firstPage || (firstPage >= 0 && firstPage < kTargetPageCount)) return true;
  show(msg::kPageOutOfRange + std::to_string(firstPage));
  return false;
}

// A run of readable pages p..q gives the region [p * 4096, (q + 1) * 4096); a
// run that reaches the last probed page ends at that page's address. Pages
// at 4 GiB and above do not exist in the target, a full table ends the probe,
// and so does a target that cannot be found or opened (one message, not one
// per page).
void QBMio1::probeRegions(int firstPage, int lastPage) {
  if (lastPage < firstPage || !probeRangeAllowed(firstPage, lastPage)) return;
  const int stopPage = std::min(lastPage, kTargetPageCount - 1);
  const ProbeWalk walk{firstPage, static_cast<std::int64_t>(stopPage) - firstPage + 1};
  outsideRegion_ = 1;
  ProbeEnd end = probeFromMap(walk, stopPage);
  if (end == ProbeEnd::CannotTell) end = probePageByPage(walk, stopPage);
  closeRegion();
  advanceProgress(walk.total, walk.total);
  if (end != ProbeEnd::Stopped && lastPage > stopPage) show(msg::kProbeStoppedAtFourGiB + std::to_string(lastPage));
}

QBMio1::ProbeEnd QBMio1::probePageByPage(const ProbeWalk& walk, int stopPage) {
  for (int p = walk.firstPage; p <= stopPage; ++p) {
    probeAddress_ = static_cast<std::uint32_t>(p) * kMemoryPageSize;
    int r = readBlock(probeAddress_, 1);
    bool stopped = !lastBlockReachedTarget();
    if (!stopped && r != 0) closeRegion();
    else if (!stopped && outsideRegion_ == 1) stopped = !openRegion(probeAddress_);
    reportProgressAt(walk, p);
    if (stopped) return ProbeEnd::Stopped;
  }
  return ProbeEnd::Done;
}

// The same walk as page by page, with one lookup and one open of the target
// and a read only where the map cannot vouch for a page. The messages are
// those the page-by-page walk would show, page for page.
QBMio1::ProbeEnd QBMio1::probeFromMap(const ProbeWalk& walk, int stopPage) {
  int handle = openTargetForWalk();
  if (handle < 0) {
    reportProgressAt(walk, walk.firstPage);
    return ProbeEnd::Stopped;
  }
  std::vector<PageSpan> spans;
  const auto enough = static_cast<std::size_t>(kMemoryRegionCount - regionCount_ + 1);
  const bool known = readablePageSpans(*processes(), handle, walk.firstPage, stopPage, enough, spans);
  const bool closed = releaseTarget(handle);
  if (!known) return ProbeEnd::CannotTell;
  std::int64_t next = walk.firstPage;
  for (const PageSpan& span : spans) {
    passPages(walk, next, span.first, false, closed);
    if (!passPages(walk, span.first, span.end, true, closed)) return ProbeEnd::Stopped;
    next = span.end;
  }
  passPages(walk, next, static_cast<std::int64_t>(stopPage) + 1, false, closed);
  return ProbeEnd::Done;
}

// Pages from .. to - 1, which all read alike, as the page-by-page walk meets
// them: a read message for each unreadable page unless reads are quiet, a
// close message for each page when the target could not be let go of, the
// region opened at the first readable page or closed at the first unreadable
// one, and progress every 1024 pages. Pages that show nothing are passed in
// one step. False when the table is full.
bool QBMio1::passPages(const ProbeWalk& walk, std::int64_t from, std::int64_t to, bool readable, bool closed) {
  const bool messagePerPage = !closed || (!readable && quietReadErrors != 1);
  for (std::int64_t p = from; p < to; ++p) {
    probeAddress_ = static_cast<std::uint32_t>(p * kMemoryPageSize);
    lastReadFailed = readable ? 0 : 1;
    if (!readable && quietReadErrors != 1) show(msg::kReadMemoryError);
    if (!closed) show(msg::kCloseMemoryError);
    bool stopped = false;
    if (!readable) closeRegion();
    else if (outsideRegion_ == 1) stopped = !openRegion(probeAddress_);
    reportProgressAt(walk, p);
    if (stopped) return false;
    if (!messagePerPage && p + 1 < to) {
      const std::int64_t reported = (p - walk.firstPage) / kProgressEvery * kProgressEvery + walk.firstPage;
      for (std::int64_t k = reported + kProgressEvery; k < to; k += kProgressEvery) reportProgressAt(walk, k);
      p = to - 1;
      probeAddress_ = static_cast<std::uint32_t>(p * kMemoryPageSize);
    }
  }
  return true;
}

void QBMio1::reportProgressAt(const ProbeWalk& walk, std::int64_t page) {
  if ((page - walk.firstPage) % kProgressEvery == 0) advanceProgress(page - walk.firstPage, walk.total);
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
