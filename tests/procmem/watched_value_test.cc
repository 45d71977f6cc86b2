// Values named "ADDR:TYPE", read and written through the guarded write.
#include "procmem/watched_value.h"

#include <gtest/gtest.h>

#include "procmem/fake_process_service.h"

namespace kirimine {
namespace {

// A name is an address and a kind; an address without 0x is still read as hex and is shown as 0x
// with eight digits.
TEST(WatchedValueTest, NamesAreParsedAndShownTheSameWay) {
  const std::pair<const char*, const char*> cases[] = {
      {"0x10001024:u32", "0x10001024:u32"}, {"10001024:i32", "0x10001024:i32"},
      {"0x1000:text16", "0x00001000:text16"}, {"0x1000:bytes2", "0x00001000:bytes2"},
      {"0xFFFFFFFC:u32", "0xFFFFFFFC:u32"},
  };
  for (const auto& [text, name] : cases) {
    std::optional<WatchedValue> v = parseWatchedValue(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(watchedValueName(*v), name);
  }
  // Refused: no kind, an unknown width, text with no or zero length, a non-hex address, and a u32
  // at 0xFFFFFFFE that would pass 4 GiB, while one at 0xFFFFFFFC ends at the top.
  for (const char* bad : {"0x1000", "0x1000:u24", "0x1000:text", "0x1000:text0", "zz:u8", "0xFFFFFFFE:u32"})
    EXPECT_FALSE(parseWatchedValue(bad)) << bad;
}

TEST(WatchedValueTest, ReadOnlyDataIsNotWritten) {
  testing::FakeProcessService fake;
  fake.map(0x10, 1);
  // Page 0x11 is mapped readable but not writable; the write there is refused and its bytes read
  // back as zeros.
  fake.map(0x11, 1, true, false);
  const WatchedValue writable = *parseWatchedValue("0x10010:u16");
  const WatchedValue readOnly = *parseWatchedValue("0x11010:u16");
  EXPECT_TRUE(writeWatchedValue(fake, 7, writable, "\x34\x12"));
  EXPECT_EQ(readWatchedValue(fake, 7, writable), std::optional<Bytes>("\x34\x12"));
  EXPECT_FALSE(writeWatchedValue(fake, 7, readOnly, "\x34\x12"));
  EXPECT_EQ(readWatchedValue(fake, 7, readOnly), std::optional<Bytes>(std::string(2, '\0')));
}

}  // namespace
}  // namespace kirimine
