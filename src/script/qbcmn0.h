// The one store shared by the menu engine, the interpreter, the scan engine and
// the game record change. Its regions stand in a fixed order; later engines add
// theirs at their places (scan parameters after the chain build state, lists
// after the pass counters).
#pragma once

#include <array>
#include <cstdint>

#include "app/core/qbmc.h"
#include "procmem/qbmio1.h"

namespace kirimine {

inline constexpr int kFlagByteCount = 200;
inline constexpr int kIntRegisterCount = 50;
inline constexpr int kCharRegisterCount = 200;
inline constexpr int kUnsignedRegisterCount = 200;
inline constexpr int kTextRegisterCount = 100;
inline constexpr int kChainEntryCount = 200;
inline constexpr int kDescriptorCount = 100;
inline constexpr int kPassCounterCount = 50;

// One entry of the condition chain; index 0 is never walked and a link of 0
// ends the walk.
struct ChainEntry {
  std::uint8_t code = 0;
  std::int32_t position = 0;
  std::uint8_t value = 0;
  std::uint8_t descriptor = 0;
  std::int32_t trueLink = 0;
  std::int32_t falseLink = 0;
};

struct OperandDescriptor {
  std::uint16_t kind = 0;
  std::uint16_t parameter1 = 0;
  std::uint16_t parameter2 = 0;
  std::array<std::uint8_t, 4> value{};
};

// The parameters of scans, in the store so that programs and the engine share
// them between runs.
struct ScanParameters {
  // finf's start offset: where oacc and the data-list run begin, and oacc1
  // and oaccf when they start afresh (restartFlag).
  std::int32_t startPosition = 0;
  std::int32_t blockCount = 0;
  std::int32_t dataValuePosition = 0;
  std::int32_t dataValueWidth = 1;
  std::int32_t dataListMultiplier = 0;
  std::int32_t dataListOffset = 0;
  // Where the last oacc1, oaccf or oacch left the file. The next oacc1 and
  // oaccf go on from there unless restartFlag is 1 (fullReset sets it);
  // oacch steps the block in front of it again.
  std::int64_t rememberedPosition = 0;
  std::int32_t restartFlag = 1;

  // The copy run oaccw reads blocks from one file and writes them to
  // another. The commands rfile and wfile only name the files (rfileName,
  // wfileName); rfinf and wfinf take those names over into readFileName and
  // writeFileName, which are the ones oaccw opens: an rfile or wfile after
  // them changes nothing until the next rfinf or wfinf.
  std::int32_t readFileStart = 0;   // rfinf's start; oaccw opens the read file there
  std::int32_t writeFileStart = 0;  // wfinf's start; oaccw opens the write file there
  // The block length and the write length oaccw gives the block file: rfinf
  // and mpinf set both to their length (a sync stream run also leaves its
  // packet length in readBlockLength).
  std::int32_t readBlockLength = 0;
  std::int32_t readWriteLength = 0;
  // The block file handles of oaccw's two files while it runs: in separate
  // output mode a block step reads through readHandle and writes back
  // through writeHandle.
  std::int32_t readHandle = -1;
  std::int32_t writeHandle = -1;
  // Set by rfinf (from rfileName) or by the two-file mpinf (its data file);
  // read by oaccw.
  Bytes readFileName;
  // Set by wfinf (from wfileName) or by the two-file mpinf (wfile's file);
  // read by oaccw.
  Bytes writeFileName;
  Bytes rfileName;     // as rfile named it; read only by rfinf
  Bytes wfileName;     // as wfile named it; read only by wfinf
  // As sfile named it: the file that the chain's scm action and ldcm open in
  // file slot 1 (not the side file that guards a write, fileio/undo_journal.h).
  Bytes sideFileName;
  std::int32_t listThisBlock = 0;
  std::int32_t listingBlockCounter = 0;
  std::int32_t listingHeaderWritten = 0;
  std::int32_t listingAppend = 0;
  std::int32_t crcThisBlock = 0;
  std::int32_t crcTableBuilt = 0;
  std::array<std::int32_t, 10> crcSlotThisBlock{};
  std::int32_t writeWindowFlag = 0;
  std::int32_t stopFlag = 0;
  std::uint8_t syncByte = 0;
  std::int32_t resumeFlag = 0;
  std::int32_t resumeIndex = 0;
  // 1 when the last find run (oaccf) stopped at a matching block; oaccf's
  // result is 0 then. The hit search of record runs keeps foundFlag instead.
  std::int32_t findResult = 0;
  std::int32_t findLimit = 0;
  // Record runs: vfinf's start offset in the scan file, where oaccv and macv
  // begin; a hit search (oaccvf) sets it to where it begins in each region's
  // file.
  std::int32_t rangeStart = 0;
  // The end offset a record run works out for itself; the walk stops at
  // endLimit, which each run sets to the same value (see rangeOverrideFlag
  // for the one case where they differ).
  std::int32_t rangeEnd = 0;
  // vfinf's record length: every record run starts with it.
  std::int32_t recordLengthSetting = 0;
  // The length the next record read starts from: the setting at first, then
  // for trailer-length records what the last record's trailer or end code
  // gave (header-length records probe their header with it).
  std::int32_t currentRecordLength = 0;
  std::int32_t lengthFieldPosition = 0;
  std::int32_t lengthFieldShift = 0;
  std::int32_t lengthFieldWidth = 0;
  std::int32_t lengthMultiplier = 0;
  std::int32_t endCodeCount = 0;
  // The file offset at which a record walk stops.
  std::int32_t endLimit = 0;
  // The file that oacc, oaccf, oacch, the data-list run and the record runs
  // open: as file named it, or the dump file of the memory region that a
  // memory-image walk is in.
  Bytes scanFileName;
  // 1 when the last hit search (oaccvf) found a record; oaccvh runs only then.
  std::int32_t foundFlag = 0;
  // The last record a record read took, as offsets in its file: where it
  // starts and where the position stood after it.
  std::int32_t foundRecordStart = 0;
  std::int32_t foundRecordEnd = 0;
  std::int32_t wrapFlag = 0;
  std::int32_t listedTextFieldFlag = 0;
  std::int32_t listedTextFieldCount = 0;
  // Set by vfr: oaccv puts overrideStart and overrideEnd (each when above 0)
  // in place of rangeStart and rangeEnd. endLimit, which ends the walk, is
  // worked out before, so the end put in place does not move it.
  std::int32_t rangeOverrideFlag = 0;
  std::int32_t overrideStart = 0;
  std::int32_t overrideEnd = 0;
  std::int32_t addressTableIndex = 0;
  std::int32_t tagFilter = 0;
  std::int32_t abortFlag = 0;
  std::int32_t blockModified = 0;
  // The record the last hit search found, as target addresses (its file
  // offsets plus the region's start address): the next oaccvf goes on from
  // foundAddressEnd, and oaccvh steps the record at foundAddressStart again.
  std::uint32_t foundAddressStart = 0;
  std::uint32_t foundAddressEnd = 0;
  std::uint32_t lastRegionEndAddress = 0;
  std::uint32_t firstRegionStartAddress = 0;
};

inline constexpr int kListCapacity = 300;

struct PassCounter {
  std::int32_t pending = 0;
  std::int32_t count = 0;
};

// Checked access for the store's fixed tables: the callers test `valid` and
// report a bad index before they touch an entry.
template <typename T, int N>
struct Bank {
  std::array<T, N> cells{};
  static constexpr int size() { return N; }
  static constexpr bool valid(std::int64_t i) { return i >= 0 && i < N; }
  T& operator[](std::int64_t i) { return cells.at(static_cast<std::size_t>(i)); }
  const T& operator[](std::int64_t i) const { return cells.at(static_cast<std::size_t>(i)); }
};

class QBCmn0 : public virtual QBMio1, public virtual QBMc {
 public:
  // Dialog texts, then the menu exchange group.
  Bytes dialogText1;
  Bytes dialogText2, dialogText3, dialogText4;
  std::int32_t selectedItem = 0;
  std::int32_t phaseFlag = 0;
  Bytes menuInputText;
  Bytes menuResultText;
  std::int32_t menuStatus = 0;

  // Registers of the command language.
  Bank<std::uint8_t, kFlagByteCount> flagBytes;
  // The file name that frotopn2 opens; the change application fills it.
  Bytes flagTextCell;
  Bank<std::int32_t, kIntRegisterCount> intRegisters;
  Bank<std::uint8_t, kCharRegisterCount> charRegisters;
  Bank<std::uint32_t, kUnsignedRegisterCount> unsignedRegisters;
  Bank<Bytes, kTextRegisterCount> textRegisters;

  // The condition chain and its build state.
  Bank<ChainEntry, kChainEntryCount> chain;
  Bank<OperandDescriptor, kDescriptorCount> descriptors;
  std::int32_t chainCursor = 1;
  std::int32_t nextDescriptor = 1;

  ScanParameters scan;

  Bank<PassCounter, kPassCounterCount> passCounters;
  Bank<std::int32_t, kListCapacity> positionList;
  Bank<std::int32_t, kListCapacity> dataList;
  std::int32_t runningPositionCount = 0;
  std::int32_t runningDataCount = 0;
  std::int32_t finalDataCount = 0;
  std::int32_t finalPositionCount = 0;

  // The four parts of a program file path.
  Bytes programFolder, programGroup, programPrefix, programExtension;

  // Accumulators of the byte-wise chain actions, and the result word.
  std::uint32_t accumulator1 = 0;
  std::uint32_t accumulator2 = 0;
  std::int32_t resultWord = 0;
};

}  // namespace kirimine
