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
  std::int32_t startPosition = 0;
  std::int32_t blockCount = 0;
  std::int32_t dataValuePosition = 0;
  std::int32_t dataValueWidth = 1;
  std::int32_t dataListMultiplier = 0;
  std::int32_t dataListOffset = 0;
  std::int64_t rememberedPosition = 0;
  std::int32_t restartFlag = 1;
  std::int32_t readFileStart = 0;
  std::int32_t writeFileStart = 0;
  std::int32_t readBlockLength = 0;
  std::int32_t readWriteLength = 0;
  std::int32_t readHandle = -1;
  std::int32_t writeHandle = -1;
  Bytes readFileName;
  Bytes writeFileName;
  Bytes rfileName;
  Bytes wfileName;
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
  std::int32_t findResult = 0;
  std::int32_t findLimit = 0;
  std::int32_t rangeStart = 0;
  std::int32_t rangeEnd = 0;
  std::int32_t recordLengthSetting = 0;
  std::int32_t currentRecordLength = 0;
  std::int32_t lengthFieldPosition = 0;
  std::int32_t lengthFieldShift = 0;
  std::int32_t lengthFieldWidth = 0;
  std::int32_t lengthMultiplier = 0;
  std::int32_t endCodeCount = 0;
  std::int32_t endLimit = 0;
  Bytes scanFileName;
  std::int32_t foundFlag = 0;
  std::int32_t foundRecordStart = 0;
  std::int32_t foundRecordEnd = 0;
  std::int32_t wrapFlag = 0;
  std::int32_t listedTextFieldFlag = 0;
  std::int32_t listedTextFieldCount = 0;
  std::int32_t rangeOverrideFlag = 0;
  std::int32_t overrideStart = 0;
  std::int32_t overrideEnd = 0;
  std::int32_t addressTableIndex = 0;
  std::int32_t tagFilter = 0;
  std::int32_t abortFlag = 0;
  std::int32_t blockModified = 0;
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
