// Values as the search takes them from the command line and shows them.
#include "procmem/value_type.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kirimine {
namespace {

struct EncodeCase {
  ValueKind kind;
  const char* text;
  std::optional<std::string> bytes;
};

TEST(ValueTypeTest, ValuesBecomeLittleEndianBytesOfTheirWidth) {
  const EncodeCase cases[] = {
      {ValueKind::kU8, "255", std::string("\xFF")},
      {ValueKind::kU8, "256", std::nullopt},
      {ValueKind::kU16, "4660", std::string("\x34\x12")},
      {ValueKind::kU32, "12000", std::string("\xE0\x2E\x00\x00", 4)},
      {ValueKind::kU32, "-1", std::nullopt},
      {ValueKind::kU32, "12a", std::nullopt},
      {ValueKind::kI32, "-2", std::string("\xFE\xFF\xFF\xFF")},
      {ValueKind::kI32, "2147483648", std::nullopt},
      {ValueKind::kU64, "4294967296", std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8)},
      {ValueKind::kF32, "1.5", std::string("\x00\x00\xC0\x3F", 4)},
      {ValueKind::kF64, "-2", std::string("\x00\x00\x00\x00\x00\x00\x00\xC0", 8)},
      {ValueKind::kText, "KRMN", std::string("KRMN")},
      {ValueKind::kBytes, "4B 52", std::string("KR")},
      {ValueKind::kBytes, "4B5", std::nullopt},
  };
  for (const EncodeCase& c : cases)
    EXPECT_EQ(encodeValue(c.kind, c.text), c.bytes) << nameOf(c.kind) << " " << c.text;
}

TEST(ValueTypeTest, BytesShowAsTheirKind) {
  EXPECT_EQ(formatValue(ValueKind::kI32, std::string("\xFE\xFF\xFF\xFF")), "-2");
  EXPECT_EQ(formatValue(ValueKind::kU32, std::string("\xE0\x2E\x00\x00", 4)), "12000");
  EXPECT_EQ(formatValue(ValueKind::kF32, std::string("\x00\x00\xC0\x3F", 4)), "1.5");
  EXPECT_EQ(formatValue(ValueKind::kBytes, "KR"), "4B 52");
}

TEST(ValueTypeTest, NumbersCompareAndStepAsTheGameCountsThem) {
  const std::string minusOne("\xFF\xFF\xFF\xFF"), one("\x01\x00\x00\x00", 4);
  EXPECT_LT(compareNumbers(ValueKind::kI32, minusOne, one), 0);
  EXPECT_GT(compareNumbers(ValueKind::kU32, minusOne, one), 0);
  EXPECT_EQ(stepNumber(ValueKind::kU32, minusOne, "2", true), one);  // wraps round
  EXPECT_EQ(stepNumber(ValueKind::kU16, std::string("\x10\x00", 2), "16", false), std::string("\x00\x00", 2));
  EXPECT_EQ(stepNumber(ValueKind::kF32, *encodeValue(ValueKind::kF32, "1.5"), "0.5", true),
            encodeValue(ValueKind::kF32, "2"));
  EXPECT_EQ(stepNumber(ValueKind::kU32, one, "x", true), std::nullopt);
}

}  // namespace
}  // namespace kirimine
