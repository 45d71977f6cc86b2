#include "procmem/readable_pages.h"

#include <algorithm>

namespace kirimine {
namespace {

constexpr std::int64_t kPageSize = 4096;

class SpanCollector {
 public:
  SpanCollector(ProcessService& processes, int handle, std::size_t enough, std::vector<PageSpan>& out)
      : processes_(processes), handle_(handle), enough_(enough), out_(out) {}

  bool full() const { return out_.size() >= enough_; }

  // Pages first .. end - 1 of one run of the map, the uncertain ones read.
  void addRun(std::int64_t first, std::int64_t end, bool certain) {
    if (certain || readable(end - 1)) {
      add(first, end);
      return;
    }
    for (std::int64_t p = first; p < end - 1 && !full(); ++p)
      if (readable(p)) add(p, p + 1);
  }

 private:
  bool readable(std::int64_t page) {
    std::uint8_t byte = 0;
    return processes_.readMemory(handle_, static_cast<std::uint32_t>(page * kPageSize), &byte, 1);
  }
  // Spans that touch are one: two areas of the map side by side.
  void add(std::int64_t first, std::int64_t end) {
    if (!out_.empty() && out_.back().end == first) out_.back().end = end;
    else out_.push_back({first, end});
  }

  ProcessService& processes_;
  int handle_;
  std::size_t enough_;
  std::vector<PageSpan>& out_;
};

}  // namespace

// The map's runs are clipped to the range: a clipped uncertain run keeps the
// lower offsets of its file, so the read of its last page still vouches.
bool readablePageSpans(ProcessService& processes, int handle, std::int64_t firstPage, std::int64_t lastPage,
                       std::size_t enough, std::vector<PageSpan>& out) {
  out.clear();
  std::vector<MappedRun> runs;
  const std::uint64_t start = static_cast<std::uint64_t>(firstPage) * kPageSize;
  const std::uint64_t end = static_cast<std::uint64_t>(lastPage + 1) * kPageSize;
  if (!processes.readableRuns(handle, start, end, runs)) return false;
  SpanCollector spans(processes, handle, enough, out);
  std::int64_t next = firstPage;
  for (const MappedRun& run : runs) {
    std::int64_t first = std::max(firstPage, static_cast<std::int64_t>(run.start / kPageSize));
    std::int64_t stop = std::min(lastPage + 1, static_cast<std::int64_t>((run.end + kPageSize - 1) / kPageSize));
    if (first < next) first = next;  // runs out of order or overlapping are not trusted twice
    if (first >= stop) continue;
    if (spans.full()) break;
    spans.addRun(first, stop, run.certain);
    next = stop;
  }
  return true;
}

}  // namespace kirimine
