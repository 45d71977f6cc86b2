/*
 * Checks the message constants as raw bytes. Each Japanese one must be Shift-JIS whose byte count
 * and cp932ToUtf8 decoding both match the expected values. Each English one must equal its text
 * exactly.
 */
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/cp932.h"

namespace kirimine {
namespace {

struct JapaneseText {
  const char* bytes;
  const char* utf8;
  std::size_t length;
};

// The Shift-JIS texts must be exactly the bytes the users' setups expect.
TEST(MessagesTest, JapaneseTextsAreShiftJisOfTheirByteLength) {
  const JapaneseText texts[] = {
      {msg::kCaption, "霧峰記　データ変更プログラム　ｖｅｒ．１．３", 44},
      {msg::kUnderConstruction, "*** 工事中です ***", 18},
      {msg::kNotAnInteger, "'%s' は整数ではありません", 25},
  };
  for (const JapaneseText& t : texts) {
    // strlen counts bytes, so each full-width character adds two: "*** 工事中です ***" is 4 + 5×2 + 4 =
    // 18.
    EXPECT_EQ(std::strlen(t.bytes), t.length) << t.utf8;
    EXPECT_EQ(cp932ToUtf8(t.bytes), t.utf8);
  }
}

TEST(MessagesTest, EnglishTextsStandAsTheUserSeesThem) {
  EXPECT_STREQ(msg::kIlligalDataFile, "illigal data-file error");
  EXPECT_STREQ(msg::kDefferentWordError, "*** defferent word error ***");
  EXPECT_STREQ(msg::kFileSizeCannotChange, "** file size cannot change **");
  EXPECT_STREQ(msg::kNotAvailable, "command not available in this build: ");
}

}  // namespace
}  // namespace kirimine
