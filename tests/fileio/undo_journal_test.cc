// A change cut short inside its write is undone when the file is opened next:
// the side file keeps the old bytes and length until the write has landed.
#include "fileio/undo_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileio/qbfio.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using testing::digits;

class UndoJournalTest : public ::testing::Test {
 protected:
  // Keeps the old bytes of [offset, offset + n) as a guarded write does first.
  void keep(std::int64_t offset, int n) {
    const std::string old = env.folder.read("x.bin");
    UndoRecord record(static_cast<std::int64_t>(old.size()));
    const std::int64_t kept = std::clamp<std::int64_t>(static_cast<std::int64_t>(old.size()) - offset, 0, n);
    record.add(offset, reinterpret_cast<const std::uint8_t*>(old.data()) + offset, static_cast<int>(kept));
    ASSERT_TRUE(record.keep(env.files, "x.bin"));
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

// Forwards to the real files; once cut, a write of more than 1000 bytes puts
// only its first 1234 bytes down and fails, and every later write fails, as
// when the program dies inside that write.
class CuttingWrites : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  int write(int h, const void* src, int n) override {
    if (dead) return -1;
    if (n <= 1000) return real_.write(h, src, n);
    dead = true;
    real_.write(h, src, 1234);
    return -1;
  }
  int setSize(int h, std::int64_t size) override { return dead ? -1 : real_.setSize(h, size); }
  bool dead = false;
};

// Every seventh block of a window gets its first and last byte changed; the
// write of the window is cut in the middle of a block.
TEST_F(UndoJournalTest, AWindowWrittenBackInPartIsUndoneAtTheNextOpen) {
  const std::string old = digits(10000);
  env.folder.write("x.bin", old);
  CuttingWrites cutting(env.files);
  Platform platform{env.sink, cutting, env.view, env.ime};
  QBFio file;
  file.bindPlatform(platform);
  file.setFileName("x.bin");
  ASSERT_EQ(file.openWithStatus(), 0);
  for (int block = 0; block < 100; ++block) {
    file.setBlockLength(100);
    ASSERT_EQ(file.countedRead(), 100);
    if (block % 7 != 0) continue;
    file.seekBy(-100);
    std::copy_n(file.readBuffer.begin(), 100, file.writeBuffer.begin());
    file.writeBuffer[0] = file.writeBuffer[99] = 'Z';
    file.setWriteLength(100);
    file.writeBlock();
  }
  EXPECT_EQ(file.close(), -1);
  ASSERT_TRUE(env.folder.read("x.bin").substr(1000, 1000) != old.substr(1000, 1000));  // left torn by the cut
  ASSERT_TRUE(env.folder.exists("x.bin.kmj"));

  env.sink.shown.clear();
  this->file().setFileName("x.bin");
  ASSERT_EQ(this->file().openWithStatus(), 0);
  this->file().close();
  // The first block went to the file by itself and landed; the window's
  // blocks are all as before.
  std::string expected = old;
  expected[0] = expected[99] = 'Z';
  EXPECT_TRUE(env.folder.read("x.bin") == expected);
  EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
  EXPECT_EQ(env.sink.shown, std::vector<Bytes>{Bytes(msg::kInterruptedWriteUndone) + "x.bin"});
}

}  // namespace
}  // namespace kirimine
