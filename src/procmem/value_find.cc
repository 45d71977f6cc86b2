#include "procmem/value_find.h"

#include <algorithm>
#include <cstring>

#include "procmem/qbmio.h"

namespace kirimine {
namespace {

// Adds what a piece holds to the set; false once the set is full.
class Collector {
 public:
  explicit Collector(CandidateSet& set, const Bytes& value) : set_(set), value_(value) {}
  bool add(std::uint64_t address) { return set_.add(static_cast<std::uint32_t>(address), value_); }

 private:
  CandidateSet& set_;
  const Bytes& value_;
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

// One region, piece by piece. A piece is read with the bytes a value starting
// in its last bytes runs into, so that no value across two pieces is lost;
// when that longer read fails the piece alone is tried.
bool scanRegion(ProcessService& processes, int handle, const ScanRegion& region, const FirstScan& scan,
                Matcher match, std::vector<std::uint8_t>& buffer, Collector& out) {
  const std::size_t width = scan.value.size();
  const std::size_t step = scan.everyAddress ? 1 : alignmentOf(scan.kind);
  for (std::uint64_t at = region.start; at + width <= region.end; at += kScanPieceSize) {
    const std::uint64_t pieceEnd = std::min<std::uint64_t>(at + kScanPieceSize, region.end);
    std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(pieceEnd + width - 1, region.end) - at);
    bool read = processes.readMemory(handle, static_cast<std::uint32_t>(at), buffer.data(), got);
    if (!read && got > pieceEnd - at) {
      got = static_cast<std::size_t>(pieceEnd - at);
      read = processes.readMemory(handle, static_cast<std::uint32_t>(at), buffer.data(), got);
    }
    if (!read || got < width) continue;
    if (!match(buffer.data(), got - width + 1, step, scan.value, at, out)) return false;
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

ScanOutcome firstScan(ProcessService& processes, int handle, const FirstScan& scan, CandidateSet& found) {
  found = CandidateSet(scan.kind, scan.value.size());
  const std::optional<std::vector<ScanRegion>> regions = scanRegions(processes, handle, scan.readOnlyToo);
  if (!regions) return ScanOutcome::kNoMap;
  const std::size_t step = scan.everyAddress ? 1 : alignmentOf(scan.kind);
  const Matcher match = matcherFor(scan.value.size(), step);
  std::vector<std::uint8_t> buffer(kScanPieceSize + scan.value.size());
  Collector out(found, scan.value);
  for (const ScanRegion& region : *regions)
    if (!scanRegion(processes, handle, region, scan, match, buffer, out)) return ScanOutcome::kTooMany;
  return ScanOutcome::kDone;
}

}  // namespace kirimine
