// The memory table: finds the readable regions of the target's memory,
// filters them by length, start bytes and start address, dumps each region
// into its own file and writes the files back; and the commands on the single
// range of MemoryInfo (check, shift, save and restore in slots).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "procmem/qbmio.h"

namespace kirimine {

inline constexpr int kMemoryRegionCount = 100;
inline constexpr int kBytePatternSize = 100;
inline constexpr int kInfoSlotCount = 10;
inline constexpr int kTargetPageCount = 1048576;  // pages of a 32-bit address space

// One readable region. The length stays end - start through every change
// except the explicit start moves, which keep the end.
struct UBMRGT {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::int32_t length = 0;
  Bytes dumpFileName;
  std::int32_t excluded = 0;
  std::int32_t checkState = 0;
};

// A saved MemoryInfo.
using UBMIT = MemoryInfo;

struct BytePattern {
  std::uint8_t value = 0;
  std::int32_t set = 0;
};

class QBMio1 : public virtual QBMio {
 public:
  // ---- Used by the scan engine; 0, or 1 after a message for a bad index ----
  // MemoryInfo := the region's dump file name, start and length.
  int selectRegion(int index);
  // MemoryInfo := saved slot.
  int loadInfoSlot(int slot);
  int regionCount() const { return regionCount_; }
  const UBMRGT& region(int index) const { return regions_.at(static_cast<std::size_t>(index)); }
  const BytePattern& patternAt(int position) const { return pattern_.at(static_cast<std::size_t>(position)); }

  // ---- The single range (memory_range.cc) ----
  // Readable check of MemoryInfo: 1 byte for type 1, the whole length for
  // types 2 and 3. 0 readable, 1 not.
  int checkRange(int type);
  // Type 1 or 3 moves the start by step, type 2 or 3 shortens the length by
  // it (32-bit arithmetic: a step of 0x80000000 or more moves back). 0 when
  // moved; 1 when the move would leave the 32-bit space (nothing moves).
  int shiftRange(int type, std::uint32_t step);
  void mkgo(int type, std::uint32_t step);
  void mkgl(int type, std::uint32_t step, int limit);
  // r := memoryToFile; the message is shown when r = v. Returns r.
  int mm(int v, const Bytes& message);
  int svmif(int slot);
  int ftml(int slot);
  int ngmrt(const Bytes& message);
  int ngstf(int slot, int value);
  // 1 when flag slot = value, else 0.
  int ngrtf(int slot, int value);

  // ---- Probing (memory_probe.cc) ----
  void mgcrt(int firstPage, int lastPage);
  void mmrgcrt(int firstPage, int lastPage) { probeRegions(firstPage, lastPage); }

  // ---- Filters and the byte pattern (memory_filter.cc) ----
  void mtecl(int n);
  void mteclx(int n);
  void mtecclr();
  int mtecbr(int from, int to, std::uint8_t value);
  // Positions p, p+1, ... get the bytes (mtecb1 to mtecb4).
  int mtecb(int p, std::span<const std::uint8_t> bytes);
  void mtecchk(int n, int key);
  // Regions not excluded in fromState: start += n, length -= n, state 2
  // (mtecadd from state 1, mtecadd2 from state 0).
  void mtecadd(int n, int fromState);
  void mtecng(int key);
  void mtecst(int key);
  void mtprs();
  int mkmtrg(int n);
  int mkmtd(int index, std::uint32_t start, int length, const Bytes& name);

  // ---- Names, files and the listing (memory_files.cc) ----
  void stmpf(const Bytes& prefix, const Bytes& middle, const Bytes& suffix);
  void mrgclr() { regionCount_ = 0; }
  void mtfini();
  void mtmtf();
  void mtftm();
  // Writes "lsout.txt"; 0, or 1 when it cannot be written.
  int mgout();

 private:
  bool createEmpty(const Bytes& name);
  enum class ProbeEnd { Done, Stopped, CannotTell };
  struct ProbeWalk {
    int firstPage;
    std::int64_t total;  // pages to probe
  };
  bool probeRangeAllowed(int firstPage, int lastPage);
  void probeRegions(int firstPage, int lastPage);
  ProbeEnd probePageByPage(const ProbeWalk& walk, int stopPage);
  ProbeEnd probeFromMap(const ProbeWalk& walk, int stopPage);
  bool passPages(const ProbeWalk& walk, std::int64_t from, std::int64_t to, bool readable, bool closed);
  void reportProgressAt(const ProbeWalk& walk, std::int64_t page);
  bool openRegion(std::uint32_t address);
  void closeRegion();
  bool indexInside(std::int64_t index, int size, const char* what);
  bool checkIsAllowed(int type);

  std::array<UBMIT, kInfoSlotCount> infoSlots_;
  std::array<BytePattern, kBytePatternSize> pattern_{};
  std::int32_t regionCount_ = 0;
  std::int32_t outsideRegion_ = 1;
  std::uint32_t probeAddress_ = 0;
  bool probeFull_ = false;
  std::array<UBMRGT, kMemoryRegionCount> regions_;
  Bytes regionNamePrefix_, regionNameMiddle_, regionNameSuffix_;
};

}  // namespace kirimine
