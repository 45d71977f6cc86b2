// Two runs on one folder at once, each with its own file system as two
// processes have: one run changes a file at a time, a second writer is
// refused with a message that names the file, a run never writes back what it
// read before another run changed the file, and a side file whose writer
// still runs is never played back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileio/qbfio.h"
#include "fileio/undo_journal.h"
#include "platform/messages.h"
#include "support/native_platform.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using testing::digits;

// The run under test asks for the lock as it would, and the wait it asks
// for is noted, but it never waits: a refusal costs no time here.
class NotWaiting : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool tryLock(int h, int waitMilliseconds) override {
    waits.push_back(waitMilliseconds);
    return real_.tryLock(h, 0);
  }
  std::vector<int> waits;
};

class TwoSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.folder.write("x.bin", digits(1000));
    file.bindPlatform(platform);
  }
  void openFile(const Bytes& name = "x.bin") {
    file.setFileName(name);
    ASSERT_EQ(file.openWithStatus(), 0);
  }
  void readBlock(std::int64_t at) {
    file.seekTo(at);
    file.setBlockLength(10);
    ASSERT_EQ(file.countedRead(), 10);
  }
  void writeBlock(std::int64_t at, char fill) {
    file.seekTo(at);
    std::fill_n(file.writeBuffer.begin(), 10, static_cast<std::uint8_t>(fill));
    file.setWriteLength(10);
    file.writeBlock();
  }
  // Opens the file in the run under test and changes the block of 10 at `at`.
  void changeBlock(std::int64_t at, char fill, const Bytes& name = "x.bin") {
    openFile(name);
    readBlock(at);
    writeBlock(at, fill);
  }
  static std::string blockOf(char fill) { return std::string(10, fill); }

  testing::TestApp env;
  NotWaiting files{env.files};
  Platform platform{env.sink, files, env.view, env.ime};
  QBFio file;
  // The other run.
  testing::NativeFileSystem other{env.folder.path().string()};
};

TEST_F(TwoSessionsTest, AWriterIsRefusedWhileAnotherRunHoldsTheFile) {
  env.folder.write("y.bin", digits(100));
  const int held = other.openExisting("x.bin"), heldToo = other.openExisting("y.bin");
  ASSERT_TRUE(other.tryLock(held, 0) && other.tryLock(heldToo, 0));
  changeBlock(0, 'A');
  // The refused write failed at its own call; nothing is left to fail at close.
  EXPECT_EQ(file.close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), digits(1000));
  EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
  EXPECT_EQ(env.sink.shown, std::vector<Bytes>{Bytes(msg::kChangeBusy) + "x.bin"});
  EXPECT_TRUE(env.files.changeRefused());
  // A run refused once is ending: another file it finds held is not waited
  // for, and the player is not told twice.
  changeBlock(0, 'B', "y.bin");
  file.close();
  EXPECT_EQ(files.waits, (std::vector<int>{kChangeLockWaitMilliseconds, 0}));
  EXPECT_EQ(env.sink.shown.size(), 1u);
  EXPECT_EQ(env.folder.read("y.bin"), digits(100));
  // The other run lets go, but a file refused stays refused until the run
  // ends: a part of a change told as failed never lands.
  other.close(held);
  other.close(heldToo);
  changeBlock(20, 'B');
  file.close();
  EXPECT_EQ(env.folder.read("x.bin"), digits(1000));
  EXPECT_EQ(files.waits.size(), 2u);

  // The next run's change lands.
  env.files.clearRefusal();
  env.sink.shown.clear();
  changeBlock(0, 'A');
  EXPECT_EQ(file.close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), blockOf('A') + digits(1000).substr(10));
  EXPECT_TRUE(env.sink.shown.empty());
}

// The lock is kept from the first change until the handle closes, so that
// no other run writes between the windows of one run.
TEST_F(TwoSessionsTest, AWriterHoldsTheFileUntilItIsClosed) {
  const int h = other.openExisting("x.bin");
  changeBlock(0, 'A');
  readBlock(500);
  writeBlock(500, 'B');
  ASSERT_EQ(file.flush(), 0);
  EXPECT_EQ(env.folder.read("x.bin").substr(500, 10), blockOf('B'));
  EXPECT_FALSE(other.tryLock(h, 0));
  EXPECT_EQ(file.close(), 0);
  EXPECT_TRUE(other.tryLock(h, 0));
}

// The run under test reads the first block, then the other run changes the
// file, then the run under test writes the block back changed. It read the
// file as it was before: writing would undo the other run's change.
TEST_F(TwoSessionsTest, ARunThatReadTheFileBeforeAnotherRunChangedItIsRefused) {
  const std::string old = digits(1000);
  struct Case {
    const char* name;
    std::int64_t at;       // where the other run writes
    std::string written;
    bool refused;
  };
  const Case cases[] = {
      {"inside the block read", 4, "Q", true},
      {"elsewhere in what the run read", 900, "Q", true},
      {"past the end the run met", 1000, "more", true},
      {"the same bytes again", 4, old.substr(4, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.folder.write("x.bin", old);
    env.files.clearRefusal();
    env.sink.shown.clear();
    openFile();
    readBlock(0);
    const int h = other.openExisting("x.bin");
    ASSERT_TRUE(other.seek(h, c.at, SeekFrom::Start) == c.at &&
                other.write(h, c.written.data(), static_cast<int>(c.written.size())) ==
                    static_cast<int>(c.written.size()));
    other.close(h);
    std::string theirs = old;
    theirs.replace(static_cast<std::size_t>(c.at), c.written.size(), c.written);
    writeBlock(0, 'B');
    file.close();
    if (c.refused) {
      EXPECT_EQ(env.folder.read("x.bin"), theirs);
      EXPECT_EQ(env.sink.shown, std::vector<Bytes>{Bytes(msg::kChangedSinceRead) + "x.bin"});
    } else {
      EXPECT_EQ(env.folder.read("x.bin"), blockOf('B') + theirs.substr(10));
      EXPECT_TRUE(env.sink.shown.empty());
    }
    EXPECT_EQ(env.files.changeRefused(), c.refused);
  }
}

// The other run is inside a write: it holds the lock, its side file is
// made and half of its bytes landed. A run that only reads the file leaves
// that side file alone; once the writer has gone (the system let go of its
// lock), the next open plays it back.
TEST_F(TwoSessionsTest, ASideFileWhoseWriterStillRunsIsNotPlayedBack) {
  const std::string old = digits(1000), now(30, 'W');
  const std::string torn = old.substr(0, 40) + now.substr(0, 15) + old.substr(55);
  const int writer = other.openExisting("x.bin");
  ASSERT_TRUE(other.tryLock(writer, 0));
  UndoRecord record("x.bin", other.identity(writer), 1000);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(old.data());
  record.add(40, bytes + 40, 30, reinterpret_cast<const std::uint8_t*>(now.data()), 30);
  ASSERT_TRUE(record.keep(other));
  ASSERT_TRUE(other.seek(writer, 40, SeekFrom::Start) == 40 && other.write(writer, now.data(), 15) == 15);

  openFile();
  file.close();
  EXPECT_EQ(env.folder.read("x.bin"), torn);
  EXPECT_TRUE(env.folder.exists("x.bin.kmj"));
  EXPECT_TRUE(env.sink.shown.empty());

  other.close(writer);
  openFile();
  file.close();
  EXPECT_EQ(env.folder.read("x.bin"), old);
  EXPECT_FALSE(env.folder.exists("x.bin.kmj"));
  EXPECT_EQ(env.sink.shown, std::vector<Bytes>{Bytes(msg::kInterruptedWriteUndone) + "x.bin"});
}

}  // namespace
}  // namespace kirimine
