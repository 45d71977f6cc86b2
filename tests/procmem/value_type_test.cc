// Values as the search takes them from the command line and shows them.
#include "procmem/value_type.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kirimine {
namespace {

// Each case pairs a kind and typed text with the expected bytes, nullopt where the text is
// refused.
struct EncodeCase {
  ValueType kind;
  const char* text;
  std::optional<std::string> bytes;
};

TEST(ValueTypeTest, ValuesBecomeLittleEndianBytesOfTheirWidth) {
  // Numbers are stored low byte first in their width, so 12000 = 0x2EE0 gives E0 2E 00 00; values
  // out of range (256 for u8, 2147483648 for i32), a minus sign for an unsigned kind and trailing
  // letters are refused, and bytes are hex pairs separated by spaces, so an odd digit count is
  // refused.
  const EncodeCase cases[] = {
      {ValueType::kU8, "255", std::string("\xFF")},
      {ValueType::kU8, "256", std::nullopt},
      {ValueType::kU16, "4660", std::string("\x34\x12")},
      {ValueType::kU32, "12000", std::string("\xE0\x2E\x00\x00", 4)},
      {ValueType::kU32, "-1", std::nullopt},
      {ValueType::kU32, "12a", std::nullopt},
      {ValueType::kI32, "-2", std::string("\xFE\xFF\xFF\xFF")},
      {ValueType::kI32, "2147483648", std::nullopt},
      {ValueType::kU64, "4294967296", std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8)},
      {ValueType::kF32, "1.5", std::string("\x00\x00\xC0\x3F", 4)},
      {ValueType::kF64, "-2", std::string("\x00\x00\x00\x00\x00\x00\x00\xC0", 8)},
      {ValueType::kText, "KRMN", std::string("KRMN")},
      {ValueType::kBytes, "4B 52", std::string("KR")},
      {ValueType::kBytes, "4B5", std::nullopt},
  };
  for (const EncodeCase& c : cases)
    EXPECT_EQ(encodeValue(c.kind, c.text), c.bytes) << nameOf(c.kind) << " " << c.text;
}

// Each encoded case shows back as it was typed, bytes as upper-case hex pairs.
TEST(ValueTypeTest, BytesShowAsTheirKind) {
  EXPECT_EQ(formatValue(ValueType::kI32, std::string("\xFE\xFF\xFF\xFF")), "-2");
  EXPECT_EQ(formatValue(ValueType::kU32, std::string("\xE0\x2E\x00\x00", 4)), "12000");
  EXPECT_EQ(formatValue(ValueType::kF32, std::string("\x00\x00\xC0\x3F", 4)), "1.5");
  EXPECT_EQ(formatValue(ValueType::kBytes, "KR"), "4B 52");
}

// The same four 0xFF bytes are -1 as i32 but the largest u32, so the sign of the comparison flips;
// the flag picks adding (true) or subtracting, u16 16 - 16 gives 0, and a step that is no number
// gives nullopt.
TEST(ValueTypeTest, NumbersCompareAndStepAsTheGameCountsThem) {
  const std::string minusOne("\xFF\xFF\xFF\xFF"), one("\x01\x00\x00\x00", 4);
  EXPECT_LT(compareNumbers(ValueType::kI32, minusOne, one), 0);
  EXPECT_GT(compareNumbers(ValueType::kU32, minusOne, one), 0);
  EXPECT_EQ(stepNumber(ValueType::kU32, minusOne, "2", true), one);  // wraps round
  EXPECT_EQ(stepNumber(ValueType::kU16, std::string("\x10\x00", 2), "16", false), std::string("\x00\x00", 2));
  EXPECT_EQ(stepNumber(ValueType::kF32, *encodeValue(ValueType::kF32, "1.5"), "0.5", true),
            encodeValue(ValueType::kF32, "2"));
  EXPECT_EQ(stepNumber(ValueType::kU32, one, "x", true), std::nullopt);
}

}  // namespace
}  // namespace kirimine
