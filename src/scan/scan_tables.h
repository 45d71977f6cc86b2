// The engine's fixed tables: edit slots, delete ranges, text fields, CRC
// slots, message slots, end codes and address tables.
#pragma once

#include <array>
#include <cstdint>

#include "fileio/qbfio.h"

namespace kirimine {

inline constexpr int kSlotCount = 10;
inline constexpr int kTextFieldCount = 30;
inline constexpr int kTextFieldBytes = 100;
inline constexpr int kAddressTableCount = 5;
inline constexpr int kAddressTableCapacity = 500;
inline constexpr int kAddressRegisterCount = 10;
inline constexpr int kSideTransferBytes = 512;

// A replace or insert slot: bytes loaded from a file, put at a block position.
struct EditSlot {
  std::int32_t fileIndex = 0;
  std::int32_t fileOffset = 0;
  std::int32_t length = 0;
  std::int32_t blockPosition = 0;
  std::array<std::uint8_t, kBlockBufferSize> data{};
};

struct DeleteRange {
  std::int32_t position = 0;
  std::int32_t length = 0;
};

struct TextField {
  std::int32_t position = 0;
  std::int32_t length = 0;
  std::array<char, kTextFieldBytes> text{};
};

struct CrcSlot {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t target = 0;
};

struct MessageSlot {
  std::int32_t offset = 0;
  Bytes text;
};

struct EndCode {
  std::int32_t position = 0;
  std::uint8_t value = 0;
  std::int32_t length = 0;
};

struct AddressTable {
  std::int32_t count = 0;
  std::array<std::int32_t, kAddressTableCapacity> tags{};
  std::array<std::uint32_t, kAddressTableCapacity> addresses{};
};

// An edit mode: on or off, and which of the ten slots it applies.
struct EditMode {
  std::int32_t on = 0;
  std::array<std::int32_t, kSlotCount> slots{};
};

enum EditTiming : int {
  kReplaceBefore = 0,
  kReplaceAfter,
  kInsertBefore,
  kInsertAfter,
  kDeleteBefore,
  kDeleteAfter,
  kEditTimingCount,
};

// How a new chain entry is linked into the chain.
enum class Link { And, TrueFrom, FalseLast, FalseSame, FalseFrom, None };

// The operand of a test beside its value byte: none, or a descriptor.
struct OperandForm {
  bool hasDescriptor = false;
  std::uint16_t kind = 0;
  std::uint16_t parameter1 = 0;
  std::uint16_t parameter2 = 0;
  std::uint32_t value = 0;
};

// The kinds of scan run.
enum ScanType : int {
  kCountedRun = 0,
  kSyncStreamRun = 1,
  kDataListRun = 2,
  kFindRun = 3,
  kReprocessRun = 4,
  kRecordStreamRun = 5,
  kHitSearchRun = 6,
  kHitReprocessRun = 7,
  kAddressTableRun = 8,
  kWholeRegionRun = 9,
  kTaggedEntryRun = 10,
};

}  // namespace kirimine
