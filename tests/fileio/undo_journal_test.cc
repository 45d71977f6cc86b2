// A change cut short inside its write is undone when the file is opened next:
// the side file keeps the old bytes and length until the write has landed.
#include "fileio/undo_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/qbfio.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

std::string digits(std::size_t n) {
  std::string s(n, '0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('0' + i % 10);
  return s;
}

class UndoJournalTest : public ::testing::Test {
 protected:
  // Keeps the old bytes of [offset, offset + n) as a guarded write does first.
  void keep(std::int64_t offset, int n) {
    int handle = env.files.openExisting("x.bin");
    ASSERT_GE(handle, 0);
    std::vector<std::uint8_t> scratch;
    ASSERT_TRUE(keepUndoJournal(env.files, handle, "x.bin", offset, n, scratch));
    env.files.close(handle);
  }
  QP0& file() { return *env.app; }
  testing::TestApp env;
};

TEST_F(UndoJournalTest, OpeningAFileAfterACutShortWritePutsTheOldBytesBack) {
  const std::string old = digits(100);
  struct Case {
    const char* name;
    std::int64_t offset;
    int n;
    std::string after;   // the file as the cut-short write left it
    int journalCut;      // bytes of the side file left (0: whole)
    bool undone;         // a message tells the user
    std::string result;  // the file after the open
  };
  const Case cases[] = {
      {"torn inside the range", 40, 30, old.substr(0, 40) + std::string(15, 'X') + old.substr(55), 0, true, old},
      {"grown past the old end", 90, 30, old.substr(0, 90) + std::string(20, 'X'), 0, true, old},
      {"side file cut short: the write never began", 40, 30, old, 20, false, old},
      {"refused before any byte landed", 40, 30, old, 0, false, old},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.sink.shown.clear();
    env.folder.write("x.bin", old);
    keep(c.offset, c.n);
    if (c.journalCut > 0) env.folder.write("x.bin.kmj", env.folder.read("x.bin.kmj").substr(0, 20));
    env.folder.write("x.bin", c.after);
    file().setFileName("x.bin");
    ASSERT_EQ(file().openWithStatus(), 0);
    file().close();
    EXPECT_EQ(env.folder.read("x.bin"), c.result);
    EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
    std::vector<Bytes> expected;
    if (c.undone) expected.push_back(Bytes(msg::kInterruptedWriteUndone) + "x.bin");
    EXPECT_EQ(env.sink.shown, expected);
  }
}

TEST_F(UndoJournalTest, AWriteThatLandedLeavesNoSideFile) {
  env.folder.write("x.bin", digits(100));
  file().setFileName("x.bin");
  ASSERT_EQ(file().openWithStatus(), 0);
  for (int k = 0; k < 3; ++k) {
    file().setBlockLength(10);
    file().countedRead();
    file().seekBy(-10);
    std::fill_n(file().writeBuffer.begin(), 10, static_cast<std::uint8_t>('A' + k));
    file().setWriteLength(10);
    file().writeBlock();
  }
  EXPECT_EQ(file().close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), std::string(10, 'A') + std::string(10, 'B') + std::string(10, 'C') + digits(100).substr(30));
  EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
  EXPECT_TRUE(env.sink.shown.empty());
}

}  // namespace
}  // namespace kirimine
