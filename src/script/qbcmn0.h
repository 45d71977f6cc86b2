// The one store shared by the menu engine, the interpreter, the scan engine and
// the game record change. Its regions stand in a fixed order; later engines add
// theirs at their places (scan parameters after the chain build state, lists
// after the pass counters).
#pragma once

#include <array>
#include <cstdint>

#include "app/core/qbmc.h"
#include "fileio/qbfio0.h"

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

class QBCmn0 : public virtual QBFio0, public virtual QBMc {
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
  Bank<std::int32_t, kIntRegisterCount> intRegisters;
  Bank<std::uint8_t, kCharRegisterCount> charRegisters;
  Bank<std::uint32_t, kUnsignedRegisterCount> unsignedRegisters;
  Bank<Bytes, kTextRegisterCount> textRegisters;

  // The condition chain and its build state.
  Bank<ChainEntry, kChainEntryCount> chain;
  Bank<OperandDescriptor, kDescriptorCount> descriptors;
  std::int32_t chainCursor = 1;
  std::int32_t nextDescriptor = 1;

  Bank<PassCounter, kPassCounterCount> passCounters;

  // The four parts of a program file path.
  Bytes programFolder, programGroup, programPrefix, programExtension;

  // Accumulators of the byte-wise chain actions, and the result word.
  std::uint32_t accumulator1 = 0;
  std::uint32_t accumulator2 = 0;
  std::int32_t resultWord = 0;
};

}  // namespace kirimine
