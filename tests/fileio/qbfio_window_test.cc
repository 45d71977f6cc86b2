// The block file's window at its edges: reads after writes, writes across the
// window's end and past the file's end, two handles in turn, the file slots
// and size changes on a file with bytes still in the window, and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/qbfio.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using testing::digits;

using Messages = std::vector<Bytes>;

class QBFioWindowTest : public ::testing::Test {
 protected:
  void openFile(const std::string& name, const std::string& content) {
    env.folder.write(name, content);
    file().setFileName(name);
    ASSERT_EQ(file().openWithStatus(), 0);
  }
  QP0& file() { return *env.app; }
  // Writes the text where the position is, through the write buffer.
  void writeText(const std::string& text) {
    std::copy(text.begin(), text.end(), file().writeBuffer.begin());
    file().setWriteLength(static_cast<int>(text.size()));
    file().writeBlock();
  }
  std::string readText(int n) {
    file().setBlockLength(n);
    int got = file().countedRead();
    return std::string(reinterpret_cast<const char*>(file().readBuffer.data()), static_cast<std::size_t>(std::max(got, 0)));
  }

  testing::TestApp env;
};

TEST_F(QBFioWindowTest, ABlockWrittenBackIsReadBackBeforeAndAfterClose) {
  openFile("x.bin", digits(100));
  // The first write of a handle goes to the system; the later ones stay in
  // the window until close.
  for (const char* text : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"}) {
    EXPECT_EQ(readText(10), "0123456789");
    file().seekBy(-10);
    writeText(text);
  }
  EXPECT_EQ(file().tell(), 30);
  file().seekTo(5);
  EXPECT_EQ(readText(30), "AAAAABBBBBBBBBBCCCCCCCCCC01234");
  char whole[100];
  file().seekTo(0);
  ASSERT_EQ(file().read(whole, 100), 0);
  EXPECT_EQ(std::string(whole, 100), "AAAAAAAAAABBBBBBBBBBCCCCCCCCCC" + digits(100).substr(30));
  EXPECT_EQ(file().close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), "AAAAAAAAAABBBBBBBBBBCCCCCCCCCC" + digits(100).substr(30));
  EXPECT_TRUE(env.sink.shown.empty());
}

TEST_F(QBFioWindowTest, AWriteAtTheWindowsEndCrossesIntoTheNextWindow) {
  struct Case {
    std::int64_t position;
    int length;
  };
  const std::int64_t w = kFileWindowSize;
  const Case cases[] = {{w - 1, 1}, {w - 1, 2}, {w - 3, 10}, {w - 100, 4096}, {w, 16}, {2 * w - 8, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    std::string expected = digits(static_cast<std::size_t>(2 * w + 5000));
    openFile("x.bin", expected);
    // A first write, so that the crossing one is kept in the window.
    EXPECT_EQ(readText(4), "0123");
    file().seekBy(-4);
    writeText("wxyz");
    expected.replace(0, 4, "wxyz");

    std::string text(static_cast<std::size_t>(c.length), 'Q');
    file().seekTo(c.position);
    writeText(text);
    expected.replace(static_cast<std::size_t>(c.position), text.size(), text);
    EXPECT_EQ(file().tell(), c.position + c.length);
    file().seekTo(c.position - 2);
    EXPECT_EQ(readText(c.length + 4), expected.substr(static_cast<std::size_t>(c.position - 2), text.size() + 4));
    EXPECT_EQ(file().close(), 0);
    EXPECT_EQ(env.folder.read("x.bin"), expected);
  }
  EXPECT_TRUE(env.sink.shown.empty());
}

TEST_F(QBFioWindowTest, WritesPastTheEndExtendTheFileAndItsLength) {
  openFile("x.bin", "0123456789");
  struct Step {
    std::int64_t position;
    const char* text;
    std::int64_t lengthAfter;
  };
  const Step steps[] = {{10, "AB", 12}, {12, "CD", 14}, {20, "E", 21}, {2, "xy", 21}, {21, "F", 22}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    file().seekTo(s.position);
    writeText(s.text);
    EXPECT_EQ(file().fileLength(), s.lengthAfter);
  }
  const std::string expected("01xy456789ABCD\0\0\0\0\0\0EF", 22);
  file().seekTo(0);
  EXPECT_EQ(readText(30), expected);
  EXPECT_EQ(readText(30), "");
  EXPECT_EQ(file().close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), expected);
  EXPECT_TRUE(env.sink.shown.empty());
}

// A copy run: blocks are read through one handle and written through the
// other in turn. On two files the output is the input changed block by
// block; on one file the written block is the next one read, so each block
// carries the change of every block before it.
TEST_F(QBFioWindowTest, TwoHandlesInTurnSeeEachOthersWrites) {
  struct Case {
    const char* name;
    bool sameFile;
  };
  const Case cases[] = {{"two files", false}, {"one file", true}};
  const int block = 16, count = 20000;  // more than one window
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = digits(static_cast<std::size_t>(block * count));
    openFile("in.bin", input);
    int readHandle = file().handle();
    if (!c.sameFile) env.folder.write("out.bin", "");
    file().setFileName(c.sameFile ? ".\\IN.bin" : "out.bin");
    ASSERT_EQ(file().openWithStatus(), 0);
    int writeHandle = file().handle();
    if (c.sameFile) file().seekTo(block);
    file().setBlockLength(block);
    file().setWriteLength(block);
    for (int i = 0; i < count; ++i) {
      file().setHandle(readHandle);
      file().readBlock();
      file().setHandle(writeHandle);
      for (int k = 0; k < block; ++k) file().writeBuffer[k] = static_cast<std::uint8_t>(file().readBuffer[k] + 1);
      file().writeBlock();
    }
    file().setHandle(writeHandle);
    EXPECT_EQ(file().close(), 0);
    file().setHandle(readHandle);
    EXPECT_EQ(file().close(), 0);

    std::string output = input;
    if (c.sameFile) {
      output += std::string(block, '\0');
      for (std::size_t j = block; j < output.size(); ++j) output[j] = static_cast<char>(output[j - block] + 1);
    } else {
      for (char& ch : output) ch = static_cast<char>(ch + 1);
    }
    EXPECT_EQ(env.folder.read(c.sameFile ? "in.bin" : "out.bin"), output);
    if (!c.sameFile) {
      EXPECT_EQ(env.folder.read("in.bin"), input);
    }
  }
  EXPECT_TRUE(env.sink.shown.empty());
}

// Forwards to the real files, and fails every write once told to.
class FailingWrites : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  int write(int h, const void* src, int n) override { return failWrites ? -1 : real_.write(h, src, n); }
  bool failWrites = false;
};

TEST_F(QBFioWindowTest, CloseWritesTheWindowOutAndAFailedWriteShowsWriteError) {
  struct Case {
    const char* name;
    bool refuse;         // the disk refuses writes after the two writes
    bool readElsewhere;  // a read beyond the window comes before close
    int closeResult;
    Messages shown;
    const char* fileAfter;
  };
  const Case cases[] = {
      {"written at close", false, false, 0, {}, "AABB456789"},
      {"refused at close", true, false, -1, {msg::kWriteError}, "AA23456789"},
      {"refused when a read leaves the window", true, true, 0, {msg::kWriteError}, "AA23456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.folder.write("x.bin", "0123456789");
    FailingWrites files(env.files);
    Platform platform{env.sink, files, env.view, env.ime};
    QBFio file;
    file.bindPlatform(platform);
    file.setFileName("x.bin");
    ASSERT_EQ(file.openWithStatus(), 0);
    EXPECT_EQ(file.write("AA", 2), 0);
    EXPECT_EQ(file.write("BB", 2), 0);
    files.failWrites = c.refuse;
    if (c.readElsewhere) {
      file.seekTo(kFileWindowSize + 100);
      file.setBlockLength(4);
      EXPECT_EQ(file.countedRead(), 0);
    }
    EXPECT_EQ(file.close(), c.closeResult);
    EXPECT_EQ(file.handle(), -1);
    EXPECT_EQ(env.takeMessages(), c.shown);
    EXPECT_EQ(env.folder.read("x.bin"), c.fileAfter);
  }
}

TEST_F(QBFioWindowTest, WritesThroughAReadOnlyHandleFailAtTheirOwnCall) {
  env.folder.write("x.bin", "0123456789");
  file().createTruncate("x.bin");
  ASSERT_GE(file().handle(), 0);
  file().setWriteLength(2);
  file().writeBlock();
  EXPECT_EQ(env.takeMessages(), Messages{msg::kWriteError});
  EXPECT_EQ(file().write("ab", 2), 1);
  EXPECT_EQ(env.takeMessages(), Messages{msg::kWriteError});
  EXPECT_EQ(file().fileLength(), 0);
  EXPECT_EQ(file().close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), "");
  EXPECT_TRUE(env.sink.shown.empty());
}

// Size changes open the file anew while a handle still holds written bytes;
// the change must see them, and the old handle must see the change.
TEST_F(QBFioWindowTest, SizeChangesSeeBytesStillInTheWindow) {
  struct Case {
    const char* name;
    bool ifDifferent;
  };
  const Case cases[] = {{"setSize", false}, {"setSizeIfDifferent", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openFile("x.bin", "0123456789");
    file().seekTo(8);
    writeText("AB");
    writeText("CD");
    int written = file().handle();
    if (c.ifDifferent) file().setSizeIfDifferent(".\\x.bin", 11);
    else file().setSize(".\\x.bin", 11);
    EXPECT_EQ(file().lastSizeChangeResult(), 0);
    file().setHandle(written);
    EXPECT_EQ(file().fileLength(), 11);
    file().seekTo(0);
    EXPECT_EQ(readText(20), "01234567ABC");
    EXPECT_EQ(file().close(), 0);
    EXPECT_EQ(env.folder.read("x.bin"), "01234567ABC");
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

TEST_F(QBFioWindowTest, FileSlotsSeeTheWindowsBytesAndTheWindowSeesTheSlotsWrites) {
  openFile("x.bin", digits(40));
  writeText("AAAA");
  file().seekTo(10);
  writeText("BBBB");
  ASSERT_EQ(file().openSlot(3, ".\\X.bin"), 0);
  char got[16];
  file().seekSlot(3, 8);
  ASSERT_EQ(file().readSlot(3, got, 8), 0);
  EXPECT_EQ(std::string(got, 8), "89BBBB45");
  file().seekSlot(3, 20);
  ASSERT_EQ(file().writeSlot(3, "SS", 2), 0);
  file().seekTo(18);
  EXPECT_EQ(readText(6), "89SS23");
  file().closeSlot(3);
  EXPECT_EQ(file().close(), 0);
  EXPECT_EQ(env.folder.read("x.bin"), "AAAA456789BBBB4567" "89SS23" + digits(40).substr(24));
  EXPECT_TRUE(env.sink.shown.empty());
}

}  // namespace
}  // namespace kirimine
