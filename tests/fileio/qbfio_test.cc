/*
 * Tests the single block file that the app opens from a program path set with setFileName. It
 * covers counted and fixed-size block reads into readBuffer, block writes from writeBuffer, plain
 * read and write of a count of bytes, seeks, and file length. The handle is -1 while no file is
 * open. Failed calls return 1 or -1 and show one fixed message each through the recording sink.
 * Open failures also record a detail line, "path: reason". Block and write lengths are held
 * between 0 and 4100, so an oversized request never reads or writes past the buffers.
 */
#include "fileio/qbfio.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

class QBFioTest : public ::testing::Test {
 protected:
  // Writes a file at the top of the scratch folder and opens it through the
  // block file.
  void openFile(const std::string& name, const std::string& content) {
    env.folder.write(name, content);
    env.app->setFileName(name);
    ASSERT_EQ(env.app->openWithStatus(), 0);
    ASSERT_GE(env.app->handle(), 0);
  }
  // Returns the first n bytes of readBuffer as text. n must not exceed the buffer's size.
  std::string readBufferText(int n) const {
    return std::string(reinterpret_cast<const char*>(env.app->readBuffer.data()), static_cast<std::size_t>(n));
  }

  testing::TestApp env;
};

// Each case first opens data\other.bin successfully, so a failed open is shown to close that
// earlier handle. The last path lies in a folder that does not exist.
TEST_F(QBFioTest, OpeningAMissingFileShowsOpenErrorAndNeverCreatesIt) {
  struct Case {
    const char* programPath;
    const char* native;
  };
  const Case cases[] = {
      {"missing.bin", "missing.bin"},
      {".\\data\\missing.bin", "data/missing.bin"},
      {".\\nofolder\\missing.bin", "nofolder/missing.bin"},
  };
  env.folder.write("data/other.bin", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programPath);
    // A handle left from an earlier open must not survive the failed one.
    env.app->setFileName("data\\other.bin");
    ASSERT_EQ(env.app->openWithStatus(), 0);
    env.app->setFileName(c.programPath);
    EXPECT_EQ(env.app->openWithStatus(), 1);
    EXPECT_EQ(env.app->handle(), -1);
    // open() without a status fails the same way, adding a second kOpenError and detail line.
    env.app->open();
    EXPECT_EQ(env.app->handle(), -1);
    EXPECT_EQ(env.takeMessages(), (Messages{msg::kOpenError, msg::kOpenError}));
    // The line under the fixed text names the file and the reason.
    const Bytes detail = Bytes(c.programPath) + ": " + msg::kOpenFailureNotFound;
    EXPECT_EQ(env.sink.details, (Messages{detail, detail}));
    env.sink.details.clear();
    EXPECT_FALSE(env.folder.exists(c.native));
  }
}

// A path that names a folder fails with the folder reason rather than not-found.
TEST_F(QBFioTest, AFolderInPlaceOfTheFileIsNamedSo) {
  env.folder.write("data/x.bin", "x");
  env.app->setFileName(".\\data");
  EXPECT_EQ(env.app->openWithStatus(), 1);
  EXPECT_EQ(env.takeMessages(), Messages{msg::kOpenError});
  EXPECT_EQ(env.sink.details, Messages{Bytes(".\\data: ") + msg::kOpenFailureFolder});
}

TEST_F(QBFioTest, OpeningAnExistingFileNeitherShowsNorChangesIt) {
  env.folder.write("data/x.bin", "0123456789");
  env.app->setFileName(".\\data\\x.bin");
  ASSERT_EQ(env.app->openWithStatus(), 0);
  EXPECT_GE(env.app->handle(), 0);
  EXPECT_EQ(env.app->fileLength(), 10);
  // close returns 0 and resets the handle to -1.
  EXPECT_EQ(env.app->close(), 0);
  EXPECT_EQ(env.app->handle(), -1);
  EXPECT_EQ(env.folder.read("data/x.bin"), "0123456789");
  EXPECT_TRUE(env.sink.shown.empty());
}

// With block length 4 on 10 bytes, the counts go 4, 4, 2, then 0. Reading again at the end keeps
// returning 0 with no message.
TEST_F(QBFioTest, CountedReadReturnsEachBlocksCountAndZeroAtTheEnd) {
  openFile("x.bin", "0123456789");
  env.app->setBlockLength(4);
  struct Step {
    int count;
    const char* bytes;
  };
  const Step steps[] = {{4, "0123"}, {4, "4567"}, {2, "89"}, {0, ""}, {0, ""}};
  for (const Step& s : steps) {
    EXPECT_EQ(env.app->countedRead(), s.count);
    EXPECT_EQ(env.app->lastReadCount(), s.count);
    EXPECT_EQ(readBufferText(s.count), s.bytes);
  }
  EXPECT_TRUE(env.sink.shown.empty());
}

// At position 6 only 4 of the 8 requested bytes remain. They are copied, the fifth byte keeps its
// '#', the position ends at 10, and nothing is shown.
TEST_F(QBFioTest, BlockReadAtTheEndReadsTheRestWithoutAMessage) {
  openFile("x.bin", "0123456789");
  env.app->setBlockLength(8);
  env.app->readBuffer.fill('#');
  env.app->seekTo(6);
  env.app->readBlock();
  EXPECT_EQ(readBufferText(5), "6789#");
  EXPECT_EQ(env.app->tell(), 10);
  EXPECT_TRUE(env.sink.shown.empty());
}

// The fixture opened no file. readBlock shows a read error, countedRead also shows one and returns
// -1, and writeBlock shows a write error.
TEST_F(QBFioTest, BlockOperationsOnAClosedHandleShowTheirErrors) {
  env.app->setBlockLength(4);
  env.app->setWriteLength(4);
  env.app->readBlock();
  EXPECT_EQ(env.app->countedRead(), -1);
  env.app->writeBlock();
  EXPECT_EQ(env.takeMessages(), (Messages{msg::kReadError, msg::kReadError, msg::kWriteError}));
}

TEST_F(QBFioTest, WriteBlockWritesWriteLengthBytesAtThePosition) {
  openFile("x.bin", "0123456789");
  const std::string block = "abc";
  std::copy(block.begin(), block.end(), env.app->writeBuffer.begin());
  env.app->setWriteLength(3);
  env.app->seekTo(2);
  // Writes writeLength bytes from writeBuffer at position 2 and moves the position to 5.
  env.app->writeBlock();
  EXPECT_EQ(env.app->tell(), 5);
  env.app->close();
  EXPECT_EQ(env.folder.read("x.bin"), "01abc56789");
  EXPECT_TRUE(env.sink.shown.empty());
}

// Each open case reopens the file and seeks first. "past the end" asks for 4 bytes at 8, where 2
// remain, and fails; its destination is not checked. The other failures leave the destination as
// it was.
TEST_F(QBFioTest, ReadReturnsZeroOnlyWhenAllBytesArrive) {
  struct Case {
    const char* name;
    bool open;
    int position;
    int n;
    int result;
    const char* bytes;  // the destination afterwards; nullptr: not looked at
    Messages shown;
  };
  const Case cases[] = {
      {"whole", true, 0, 10, 0, "0123456789", {}},
      {"middle", true, 3, 4, 0, "3456######", {}},
      {"nothing", true, 10, 0, 0, "##########", {}},
      {"past the end", true, 8, 4, 1, nullptr, {msg::kReadError}},
      {"at the end", true, 10, 1, 1, "##########", {msg::kReadError}},
      {"negative count", true, 0, -1, 1, "##########", {msg::kReadError}},
      {"closed handle", false, 0, 4, 1, "##########", {msg::kReadError}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.open) {
      openFile("x.bin", "0123456789");
      env.app->seekTo(c.position);
    } else {
      env.app->close();
    }
    std::string dst(10, '#');
    EXPECT_EQ(env.app->read(dst.data(), c.n), c.result);
    if (c.bytes != nullptr) {
      EXPECT_EQ(dst, c.bytes);
    }
    EXPECT_EQ(env.takeMessages(), c.shown);
    env.app->close();
  }
}

// "extending" writes 5 bytes at position 8 of 10 and grows the file to 13. The closed case seeks
// and then closes, so nothing is written.
TEST_F(QBFioTest, WriteReturnsZeroWhenAllBytesAreWritten) {
  struct Case {
    const char* name;
    bool open;
    int position;
    int n;
    int result;
    const char* fileAfter;
    Messages shown;
  };
  const Case cases[] = {
      {"inside", true, 2, 3, 0, "01XYZ56789", {}},
      {"extending", true, 8, 5, 0, "01234567XYZVW", {}},
      {"nothing", true, 0, 0, 0, "0123456789", {}},
      {"negative count", true, 0, -1, 1, "0123456789", {msg::kWriteError}},
      {"closed handle", false, 0, 3, 1, "0123456789", {msg::kWriteError}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFile("x.bin", "0123456789");
    env.app->seekTo(c.position);
    if (!c.open) env.app->close();
    EXPECT_EQ(env.app->write("XYZVW", c.n), c.result);
    EXPECT_EQ(env.takeMessages(), c.shown);
    env.app->close();
    EXPECT_EQ(env.folder.read("x.bin"), c.fileAfter);
  }
}

TEST_F(QBFioTest, SeekToAndSeekByMoveThePositionThatTellReports) {
  openFile("x.bin", "0123456789");
  env.app->seekTo(7);
  EXPECT_EQ(env.app->tell(), 7);
  // seekBy moves relative to the current position: 7 - 3 = 4. Reading 2 bytes then leaves it at 6,
  // so seekBy(3) reports 9.
  env.app->seekBy(-3);
  EXPECT_EQ(env.app->tell(), 4);
  char two[2];
  ASSERT_EQ(env.app->read(two, 2), 0);
  EXPECT_EQ(std::string(two, 2), "45");
  env.app->seekBy(3);
  EXPECT_EQ(env.app->tell(), 9);
  env.app->seekTo(0);
  EXPECT_EQ(env.app->tell(), 0);
  EXPECT_TRUE(env.sink.shown.empty());
}

// Once closed, and again with an arbitrary handle set through setHandle, fileLength returns -1 and
// shows one length-check message each time.
TEST_F(QBFioTest, FileLengthOfABadHandleShowsTheErrorAndIsMinusOne) {
  openFile("x.bin", std::string(1234, 'a'));
  EXPECT_EQ(env.app->fileLength(), 1234);
  EXPECT_TRUE(env.sink.shown.empty());
  env.app->close();
  EXPECT_EQ(env.app->fileLength(), -1);
  env.app->setHandle(12345);
  EXPECT_EQ(env.app->fileLength(), -1);
  EXPECT_EQ(env.takeMessages(), (Messages{msg::kFileLengthCheckError, msg::kFileLengthCheckError}));
}

TEST_F(QBFioTest, BlockAndWriteLengthsAreClampedToTheBuffers) {
  struct Case {
    int requested;
    int kept;
  };
  // Negative requests, down to INT_MIN, become 0, and anything above 4100 becomes 4100.
  const Case cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {4099, 4099}, {4100, 4100}, {4101, 4100}, {INT_MAX, 4100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    env.app->setBlockLength(c.requested);
    env.app->setWriteLength(c.requested);
    EXPECT_EQ(env.app->blockLength(), c.kept);
    EXPECT_EQ(env.app->writeLength(), c.kept);
  }
}

// countedRead returns kBlockBufferSize rather than 5000. The write stops after 4100 'w' bytes, so
// the last 900 bytes keep their 'r'.
TEST_F(QBFioTest, AnOversizedBlockStaysInsideTheBuffers) {
  openFile("big.bin", std::string(5000, 'r'));
  env.app->setBlockLength(5000);
  EXPECT_EQ(env.app->countedRead(), kBlockBufferSize);
  EXPECT_EQ(env.app->tell(), kBlockBufferSize);

  env.app->writeBuffer.fill('w');
  env.app->setWriteLength(5000);
  env.app->seekTo(0);
  env.app->writeBlock();
  env.app->close();
  EXPECT_EQ(env.folder.read("big.bin"), std::string(4100, 'w') + std::string(900, 'r'));
  EXPECT_TRUE(env.sink.shown.empty());
}

}  // namespace
}  // namespace kirimine
