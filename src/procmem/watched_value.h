// One value of the game's memory named as "ADDR:TYPE" (ADDR hexadecimal,
// "0x" optional; text and bytes carry their length: "text16", "bytes4"),
// read now or written through the same guarded write the memory commands
// use: read-only data stays refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "procmem/value_type.h"

namespace kirimine {

struct WatchedValue {
  std::uint32_t address = 0;
  ValueType kind = ValueType::kU32;
  std::size_t width = 4;
};

// nullopt for text that is no "ADDR:TYPE" below 4 GiB.
std::optional<WatchedValue> parseWatchedValue(std::string_view text);
// "0x10001024:u32", as it is parsed.
std::string watchedValueName(const WatchedValue& value);

std::optional<Bytes> readWatchedValue(ProcessService& processes, int handle, const WatchedValue& value);
// The bytes of a value of the watched kind, written at its address; false
// when the system refuses the write.
bool writeWatchedValue(ProcessService& processes, int handle, const WatchedValue& value, const Bytes& bytes);

}  // namespace kirimine
