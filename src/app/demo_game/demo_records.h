// The demo game's records: how they are read from the data file, laid out in
// memory and printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace demo {

// Both tables start with this signature, then a 4-byte table word and the
// record count (32-bit, little-endian); records follow at byte 16.
inline constexpr char kSignature[] = "KRMN";
inline constexpr std::size_t kTableHeader = 16;
inline constexpr std::size_t kRecordSize = 32;
inline constexpr std::size_t kNameBytes = 16;

// name[16] (Shift-JIS, NUL-padded), age, ability, house, 0, troops (u32).
struct Person {
  std::string name;
  unsigned age = 0, ability = 0, house = 0, troops = 0;
};
// name[16], owner, 0, 0, 0, soldiers (u32), gold (u32).
struct Castle {
  std::string name;
  unsigned owner = 0, soldiers = 0, gold = 0;
};

// Fills the person and castle tables (each `capacity` bytes) from the data
// file; false with a reason when the file cannot be read or a line is wrong.
bool loadRecords(const std::string& path, std::uint8_t* persons, std::uint8_t* castles, std::size_t capacity,
                 std::string& error);

// One line per record, "person N NAME age=.. ability=.. house=.. troops=..",
// "castle N NAME owner=.. soldiers=.. gold=..", then "end".
std::string printRecords(const std::uint8_t* persons, const std::uint8_t* castles, std::size_t capacity);

}  // namespace demo
