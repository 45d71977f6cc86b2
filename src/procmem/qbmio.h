// The target process memory: finds the game by the file name of its
// executable, reads and writes its memory through one fixed transfer buffer,
// and copies a range of its memory to a file on disk and back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fileio/qbfio0.h"
#include "procmem/process_table.h"

namespace kirimine {

inline constexpr int kTransferBufferSize = 61440;  // 0xF000, one chunk of a bulk transfer
inline constexpr int kMemoryPageSize = 4096;
inline constexpr int kFlagSlotCount = 10;
// Target addresses are those of a 32-bit program.
inline constexpr std::uint64_t kAddressSpaceEnd = 0x100000000ULL;

// What the bulk transfers move: the memory file and the target range. The
// memory table and the scan engine save, restore and replace it as a unit.
struct MemoryInfo {
  Bytes memoryFileName;
  std::uint32_t startAddress = 0;
  std::int32_t length = 0;
};

using TransferBuffer = std::array<std::uint8_t, kTransferBufferSize>;

class QBMio : public virtual QBFio0 {
 public:
  void setTargetExeName(const Bytes& name) { targetExeName_ = name; }
  const Bytes& targetExeName() const { return targetExeName_; }
  void setMemoryFileName(const Bytes& name) { memoryInfo.memoryFileName = name; }
  void setRange(std::uint32_t startAddress, std::int32_t length);
  void setQuietReadErrors() { quietReadErrors = 1; }
  void clearQuietReadErrors() { quietReadErrors = 0; }

  // Fills the process table from the running processes: 0 when it was read,
  // 1 when the system gave no list or an empty one (the message shown).
  int buildProcessTable();
  // Looks the name up in the process table (exact, then with the name's
  // letters after the first in lower case), against both the executable file
  // name and the program image's file name of each row; the first row that
  // has either wins. 0 when the process was found (selectedProcessId is
  // set), 1 when it was not ("target exe not found" has been shown).
  int findTarget(const Bytes& name);
  // Reads size bytes at address into the front of the transfer buffer; sets
  // lastReadFailed. 0 when read, 1 when not. (The block file's readBlock
  // stays in reach.)
  int readBlock(std::uint32_t address, int size);
  using QBFio::readBlock;
  int memoryToFile();
  int fileToMemory();
  // False when the last readBlock did not get to the target (not found, or
  // access refused); loops over many blocks stop then instead of repeating
  // the same message for every block.
  bool lastBlockReachedTarget() const { return targetReached_; }

  const std::vector<Uprctbl>& processTable() const { return processTable_; }

  MemoryInfo memoryInfo;
  std::uint32_t selectedProcessId = 0;
  std::int32_t quietReadErrors = 0;
  std::int32_t lastReadFailed = 0;
  std::array<std::int32_t, kFlagSlotCount> flagSlots{};
  TransferBuffer transferBuffer{};

 protected:
  // For a walk over many pages with one open of the target: the target found
  // and opened (-1 after the message of what failed), and let go of again
  // (false when that failed; nothing is shown).
  int openTargetForWalk();
  bool releaseTarget(int handle);

 private:
  // The target by name, as every operation finds it (see locateTarget).
  int locateTarget();
  int openTarget();
  void closeTarget(int handle);
  int readInto(int handle, std::uint64_t address, int size);
  int writeChunkPagewise(int handle, std::uint64_t address, int size);
  int transfer(bool toFile);
  int dumpToFile(int handle);
  int restoreFromFile(int handle);
  int restoreChunk(int handle, std::uint64_t address, int n);
  int openMemoryFile();
  void closeMemoryFile();

  Bytes targetExeName_;
  std::vector<Uprctbl> processTable_;
  // The process the last successful lookup found, and the name it was found
  // by: while it still runs, a lookup of the same name takes it without
  // listing every process again (probes look the target up once per page).
  bool foundValid_ = false;
  Bytes foundName_;
  ProcessEntry found_;
  int memoryFileHandle_ = -1;
  bool targetReached_ = true;
};

}  // namespace kirimine
