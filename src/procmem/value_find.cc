#include "procmem/value_find.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "procmem/parallel_parts.h"
#include "procmem/qbmio.h"

namespace kirimine {
namespace {

// Adds what the pieces of one slice hold to the slice's own set, and keeps
// the count of every slice's candidates, so that all threads stop once the
// slices together pass the cap.
class Collector {
 public:
  Collector(CandidateSet& set, const Bytes& value, std::atomic<std::size_t>& total)
      : set_(set), value_(value), total_(total) {}
  bool add(std::uint64_t address) { return set_.add(static_cast<std::uint32_t>(address), value_); }
  // Counts what the last piece added; false once the slices hold too many.
  bool tally() {
    const std::size_t added = set_.size() - counted_;
    counted_ = set_.size();
    return total_.fetch_add(added) + added <= set_.capacity();
  }

 private:
  CandidateSet& set_;
  const Bytes& value_;
  std::atomic<std::size_t>& total_;
  std::size_t counted_ = 0;
};

// Whether the 64 bytes at data hold the number at an aligned place: four
// 16-byte vector compares, so that memory without it costs no branch.
template <typename T>
struct VectorOf;
template <>
struct VectorOf<std::uint8_t> {
  typedef std::uint8_t type __attribute__((vector_size(16)));
};
template <>
struct VectorOf<std::uint16_t> {
  typedef std::uint16_t type __attribute__((vector_size(16)));
};
template <>
struct VectorOf<std::uint32_t> {
  typedef std::uint32_t type __attribute__((vector_size(16)));
};
template <>
struct VectorOf<std::uint64_t> {
  typedef std::uint64_t type __attribute__((vector_size(16)));
};

template <typename T>
bool blockHolds(const std::uint8_t* data, T wanted) {
  using Lanes = typename VectorOf<T>::type;
  Lanes w;
  for (std::size_t i = 0; i < 16 / sizeof(T); ++i) w[i] = wanted;
  Lanes a, b, c, d;
  std::memcpy(&a, data, 16);
  std::memcpy(&b, data + 16, 16);
  std::memcpy(&c, data + 32, 16);
  std::memcpy(&d, data + 48, 16);
  const auto hits = (a == w) | (b == w) | (c == w) | (d == w);
  std::uint64_t half[2];
  std::memcpy(half, &hits, 16);
  return (half[0] | half[1]) != 0;
}

// The positions [0, starts) of data at which the number of width W shows;
// data holds W - 1 bytes more past the last start. At aligned addresses each
// 64 bytes are first asked whether they hold the number at all.
template <typename T>
bool matchNumber(const std::uint8_t* data, std::size_t starts, std::size_t step, const Bytes& value,
                 std::uint64_t base, Collector& out) {
  constexpr std::size_t kBlock = 64;
  T wanted;
  std::memcpy(&wanted, value.data(), sizeof wanted);
  auto at = [&](std::size_t p) {
    T seen;
    std::memcpy(&seen, data + p, sizeof seen);
    return seen == wanted;
  };
  std::size_t p = 0;
  if (step == sizeof(T)) {
    for (; p + kBlock <= starts; p += kBlock) {
      if (!blockHolds(data + p, wanted)) continue;
      for (std::size_t k = 0; k < kBlock; k += sizeof(T))
        if (at(p + k) && !out.add(base + p + k)) return false;
    }
  }
  for (; p < starts; p += step)
    if (at(p) && !out.add(base + p)) return false;
  return true;
}

bool matchBytes(const std::uint8_t* data, std::size_t starts, const Bytes& value, std::uint64_t base,
                Collector& out) {
  const auto first = static_cast<std::uint8_t>(value[0]);
  for (std::size_t p = 0; p < starts;) {
    const void* hit = std::memchr(data + p, first, starts - p);
    if (hit == nullptr) break;
    p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
    if (std::memcmp(data + p, value.data(), value.size()) == 0 && !out.add(base + p)) return false;
    ++p;
  }
  return true;
}

using Matcher = bool (*)(const std::uint8_t*, std::size_t, std::size_t, const Bytes&, std::uint64_t, Collector&);

bool matchAnyBytes(const std::uint8_t* data, std::size_t starts, std::size_t, const Bytes& value, std::uint64_t base,
                   Collector& out) {
  return matchBytes(data, starts, value, base, out);
}

// Chosen once before the scan, so the loop over the memory decides nothing.
Matcher matcherFor(std::size_t width, std::size_t step) {
  if (step == 1 && width > 1) return matchAnyBytes;
  switch (width) {
    case 1: return matchNumber<std::uint8_t>;
    case 2: return matchNumber<std::uint16_t>;
    case 4: return matchNumber<std::uint32_t>;
    case 8: return matchNumber<std::uint64_t>;
    default: return matchAnyBytes;
  }
}

// A stretch of one region that one thread searches: [start, end), and the
// region's end, which a value starting in the stretch may run up to.
struct ScanSlice {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint64_t regionEnd = 0;
};

std::vector<ScanSlice> slicesOf(const std::vector<ScanRegion>& regions) {
  std::vector<ScanSlice> slices;
  for (const ScanRegion& region : regions)
    for (std::uint64_t at = region.start; at < region.end; at += kScanSliceSize)
      slices.push_back({at, std::min(at + kScanSliceSize, region.end), region.end});
  return slices;
}

// One slice, piece by piece. A piece is read with the bytes a value starting
// in its last bytes runs into, so that no value across two pieces is lost;
// when that longer read fails the piece alone is tried.
bool scanSlice(ProcessService& processes, int handle, const ScanSlice& slice, const FirstScan& scan, Matcher match,
               const std::atomic<bool>& full, Collector& out) {
  const std::size_t width = scan.value.size();
  const std::size_t step = scan.everyAddress ? 1 : alignmentOf(scan.kind);
  // Not a vector: a vector's bytes would be cleared for every slice.
  const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kScanPieceSize + width]);
  for (std::uint64_t at = slice.start; at < slice.end && at + width <= slice.regionEnd && !full;
       at += kScanPieceSize) {
    const std::uint64_t pieceEnd = std::min<std::uint64_t>(at + kScanPieceSize, slice.end);
    std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(pieceEnd + width - 1, slice.regionEnd) - at);
    bool read = processes.readMemory(handle, static_cast<std::uint32_t>(at), buffer.get(), got);
    if (!read && got > pieceEnd - at) {
      got = static_cast<std::size_t>(pieceEnd - at);
      read = processes.readMemory(handle, static_cast<std::uint32_t>(at), buffer.get(), got);
    }
    if (!read || got < width) continue;
    if (!match(buffer.get(), got - width + 1, step, scan.value, at, out) || !out.tally()) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ScanRegion>> scanRegions(ProcessService& processes, int handle, bool readOnlyToo) {
  std::vector<MappedRun> runs;
  if (!processes.readableRuns(handle, 0, kAddressSpaceEnd, runs)) return std::nullopt;
  std::vector<ScanRegion> regions;
  for (const MappedRun& run : runs) {
    if (run.start >= kAddressSpaceEnd || (!run.writable && !readOnlyToo)) continue;
    regions.push_back({static_cast<std::uint32_t>(run.start), std::min(run.end, kAddressSpaceEnd)});
  }
  return regions;
}

// The slices are searched on several threads, each into a set of its own,
// and their sets joined in address order.
ScanOutcome firstScan(ProcessService& processes, int handle, const FirstScan& scan, CandidateSet& found) {
  found = CandidateSet(scan.kind, scan.value.size());
  const std::optional<std::vector<ScanRegion>> regions = scanRegions(processes, handle, scan.readOnlyToo);
  if (!regions) return ScanOutcome::kNoMap;
  const Matcher match = matcherFor(scan.value.size(), scan.everyAddress ? 1 : alignmentOf(scan.kind));
  const std::vector<ScanSlice> slices = slicesOf(*regions);
  std::vector<CandidateSet> parts(slices.size(), found);
  std::atomic<std::size_t> total{0};
  std::atomic<bool> full{false};
  runParts(slices.size(), readWorkers(processes), [&](std::size_t i) {
    Collector out(parts[i], scan.value, total);
    if (!scanSlice(processes, handle, slices[i], scan, match, full, out)) full = true;
  });
  bool fits = !full;
  for (std::size_t i = 0; i < parts.size() && fits; ++i) fits = found.append(std::move(parts[i]));
  if (fits) return ScanOutcome::kDone;
  found = CandidateSet(scan.kind, scan.value.size());
  return ScanOutcome::kTooMany;
}

}  // namespace kirimine
