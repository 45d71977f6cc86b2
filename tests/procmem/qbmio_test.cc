// The target process memory over an in-memory target: block reads, the bulk
// transfers between memory and the memory file, and the lookup of the target
// for every operation.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "procmem/fake_process_service.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

using Calls = std::vector<std::pair<std::uint32_t, std::size_t>>;
using Messages = std::vector<Bytes>;

// Each test gets a fresh app whose process service is the fake, holding two processes; only pid
// 40's path ends in the target name, so each successful lookup here opens 40 unless a test changes
// the list or the name.
class ProcessMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.platform.processes = &fake;
    fake.addProcess(3, "C:\\WINDOWS\\explorer.exe");
    fake.addProcess(40, "C:\\GAMES\\GAME.EXE", 77);
    app().setTargetExeName("GAME.EXE");
  }
  QP0& app() { return *t.app; }
  // A memory file in the scratch folder, set as MemoryInfo's file.
  void memoryFile(const std::string& content, std::uint32_t start, std::int32_t length) {
    t.folder.write("m.bin", content);
    app().setMemoryFileName("m.bin");
    app().setRange(start, length);
  }
  TestApp t;
  FakeProcessService fake;
};

// Page 16 covers 0x10000 to 0x10FFF, so the four bytes at 0x10010 lie in one mapped page; a good
// read opens the target once, closes it once and shows nothing.
TEST_F(ProcessMemoryTest, ReadBlockFillsTheBufferFrontAndClearsTheFailFlag) {
  fake.map(16, 1);
  fake.put(0x10010, "KRMN");
  app().lastReadFailed = 1;
  EXPECT_EQ(app().readBlock(0x10010, 4), 0);
  EXPECT_EQ(std::string(app().transferBuffer.begin(), app().transferBuffer.begin() + 4), "KRMN");
  EXPECT_EQ(app().lastReadFailed, 0);
  EXPECT_EQ(fake.opened, std::vector<std::uint32_t>{40});
  EXPECT_EQ(fake.closeCalls, 1);
  EXPECT_TRUE(t.takeMessages().empty());
}

// The first read fails with its message, the second fails silently while quiet but still sets the
// fail flag, and the third is refused without a read yet shows the message again: two messages,
// two recorded reads.
TEST_F(ProcessMemoryTest, FailedReadShowsItsMessageUnlessQuiet) {
  fake.map(16, 1);
  EXPECT_EQ(app().readBlock(0x10FFE, 4), 1);  // runs into an unmapped page: a short read fails
  app().setQuietReadErrors();
  EXPECT_EQ(app().readBlock(0x20000, 1), 1);
  EXPECT_EQ(app().lastReadFailed, 1);
  app().clearQuietReadErrors();
  EXPECT_EQ(app().readBlock(0xFFFFFFFF, 2), 1);  // passes 4 GiB: the target is not asked
  EXPECT_EQ(fake.reads, (Calls{{0x10FFE, 4}, {0x20000, 1}}));
  EXPECT_EQ(t.takeMessages(), (Messages{msg::kReadMemoryError, msg::kReadMemoryError}));
}

// 61441 is one byte over the 61440 limit, and a negative size is named in its message; neither
// opens the target.
TEST_F(ProcessMemoryTest, OversizedOrNegativeReadIsRefusedBeforeTheTarget) {
  EXPECT_EQ(app().readBlock(0, 61441), 1);
  EXPECT_EQ(app().readBlock(0, -1), 1);
  EXPECT_EQ(app().lastReadFailed, 1);
  EXPECT_TRUE(fake.opened.empty());
  EXPECT_EQ(t.takeMessages(), (Messages{msg::kMemorySizeIsOverError, Bytes(msg::kMemorySizeNegative) + "-1"}));
}

// No matching name and a refused open each return 1 with their own message and leave the fail flag
// as it was; a failed close after a good read shows its message but still returns 0.
TEST_F(ProcessMemoryTest, MissingTargetAndRefusedAccessShowTheirMessages) {
  app().lastReadFailed = 0;
  app().setTargetExeName("NONE.EXE");
  EXPECT_EQ(app().readBlock(0, 1), 1);
  EXPECT_FALSE(app().lastBlockReachedTarget());
  app().setTargetExeName("GAME.EXE");
  fake.refuseOpen = true;
  EXPECT_EQ(app().readBlock(0, 1), 1);
  EXPECT_FALSE(app().lastBlockReachedTarget());
  EXPECT_EQ(app().lastReadFailed, 0);  // no read took place
  fake.refuseOpen = false;
  fake.closeFails = true;
  fake.map(0, 1);
  EXPECT_EQ(app().readBlock(0, 1), 0);  // the read's result stands
  EXPECT_EQ(t.takeMessages(), (Messages{msg::kTargetExeNotFound, msg::kOpenMemoryError, msg::kCloseMemoryError}));
}

// Five reads list the processes once; after pid 40 gives way to 41 under the same path the next
// read lists again and opens 41, and a new target name forces a third listing that finds pid 3.
TEST_F(ProcessMemoryTest, TargetIsListedOnceWhileItRunsAndAgainWhenRestarted) {
  fake.map(0, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(app().readBlock(0, 1), 0);
  EXPECT_EQ(fake.listCalls, 1);
  fake.processes[1] = {41, "C:\\GAMES\\GAME.EXE", 90, {}};  // the game was restarted
  EXPECT_EQ(app().readBlock(0, 1), 0);
  EXPECT_EQ(fake.listCalls, 2);
  EXPECT_EQ(fake.opened.back(), 41u);
  app().setTargetExeName("explorer.exe");  // another name is looked up afresh
  EXPECT_EQ(app().readBlock(0, 1), 0);
  EXPECT_EQ(fake.listCalls, 3);
  EXPECT_EQ(fake.opened.back(), 3u);
}

// 61441 bytes from 0x100000 split into a 61440-byte (0xF000) chunk and a last byte at 0x10F000,
// both landing in the file in order.
TEST_F(ProcessMemoryTest, MemoryToFileCopiesChunksOf61440Bytes) {
  fake.map(0x100, 16);
  fake.put(0x100000, "first");
  fake.put(0x100000 + 61440, "X");
  memoryFile("", 0x100000, 61441);
  EXPECT_EQ(app().memoryToFile(), 0);
  EXPECT_EQ(fake.reads, (Calls{{0x100000, 61440}, {0x10F000, 1}}));
  std::string file = t.folder.read("m.bin");
  ASSERT_EQ(file.size(), 61441u);
  EXPECT_EQ(file.substr(0, 5), "first");
  EXPECT_EQ(file.back(), 'X');
  EXPECT_EQ(fake.closeCalls, 1);
}

// Zero length still opens and closes the target once per direction but moves no bytes, so the file
// keeps its content.
TEST_F(ProcessMemoryTest, LengthZeroOpensAndClosesAndSucceeds) {
  memoryFile("keep", 0x100000, 0);
  EXPECT_EQ(app().memoryToFile(), 0);
  EXPECT_EQ(app().fileToMemory(), 0);
  EXPECT_EQ(fake.opened.size(), 2u);
  EXPECT_EQ(fake.closeCalls, 2);
  EXPECT_TRUE(fake.reads.empty() && fake.writes.empty());
  EXPECT_EQ(t.folder.read("m.bin"), "keep");
}

// A negative range (the memory table can set one too) is no transfer of
// nothing: both directions fail before the target or the file is touched.
TEST_F(ProcessMemoryTest, NegativeLengthFailsBothTransfers) {
  fake.map(0x100, 1);
  memoryFile("keep", 0x100000, -5);
  EXPECT_EQ(app().memoryToFile(), 1);
  EXPECT_EQ(app().fileToMemory(), 1);
  const Bytes refusal = Bytes(msg::kLengthNegative) + "memory range -5";
  EXPECT_EQ(t.sink.shown, (Messages{refusal, refusal}));
  EXPECT_TRUE(fake.opened.empty());
  EXPECT_EQ(t.folder.read("m.bin"), "keep");
}

// Fifteen pages hold exactly one 61440-byte chunk; the second chunk's read fails, the third is not
// tried, and the file keeps the first chunk.
TEST_F(ProcessMemoryTest, MemoryToFileStopsAtTheFirstUnreadableChunkKeepingWhatItCopied) {
  fake.map(0x100, 15);  // exactly the first chunk
  memoryFile("", 0x100000, 3 * 61440);
  EXPECT_EQ(app().memoryToFile(), 1);
  EXPECT_EQ(fake.reads.size(), 2u);
  EXPECT_EQ(t.folder.read("m.bin").size(), 61440u);
  EXPECT_EQ(t.takeMessages(), Messages{msg::kReadMemoryError});
}

// The target is still closed once, and the absent memory file is not created.
TEST_F(ProcessMemoryTest, MissingMemoryFileShowsOpenErrorAndClosesTheTarget) {
  app().setMemoryFileName("absent.bin");
  app().setRange(0, 10);
  EXPECT_EQ(app().memoryToFile(), 1);
  EXPECT_EQ(fake.closeCalls, 1);
  EXPECT_FALSE(t.folder.exists("absent.bin"));
  EXPECT_EQ(t.takeMessages(), Messages{msg::kOpenError});
}

// The whole 10000-byte write fails on the read-only middle page and is retried per page: 4096 at
// 0x100000, 4096 at 0x101000 (fails, stays zero) and 10000 - 8192 = 1808 at 0x102000, ending at
// 0x102000 + 1807; the result is the last page's, so 0 despite the message.
TEST_F(ProcessMemoryTest, FileToMemoryRetriesAChunkPageByPage) {
  fake.map(0x100, 3);
  fake.pages[0x101].writable = false;
  memoryFile(std::string(10000, 'w'), 0x100000, 10000);
  EXPECT_EQ(app().fileToMemory(), 0);  // the last page's result
  EXPECT_EQ(fake.writes, (Calls{{0x100000, 10000}, {0x100000, 4096}, {0x101000, 4096}, {0x102000, 1808}}));
  EXPECT_EQ(fake.get(0x100000, 2), "ww");
  EXPECT_EQ(fake.get(0x101000, 2), std::string(2, '\0'));
  EXPECT_EQ(fake.get(0x102000 + 1807, 2), std::string("w\0", 2));
  EXPECT_EQ(t.takeMessages(), Messages{msg::kWriteMemoryError});
}

// The file holds 61445 bytes, so the second 61440-byte chunk cannot be read from it; nothing of it
// is written and the transfer returns 1.
TEST_F(ProcessMemoryTest, FileToMemoryStopsWhenTheFileIsShort) {
  fake.map(0x100, 32);
  memoryFile(std::string(61440 + 5, 'a'), 0x100000, 2 * 61440);
  EXPECT_EQ(app().fileToMemory(), 1);
  EXPECT_EQ(fake.writes, (Calls{{0x100000, 61440}}));
  EXPECT_EQ(t.takeMessages(), Messages{msg::kReadError});
}

// 5000 pages are 20480000 bytes: 333 full chunks of 61440 and a last one of 20480 make 334 reads.
TEST_F(ProcessMemoryTest, TransfersOfAnyLengthNeedNoTable) {
  fake.map(0x1000, 5000);  // about 20 MiB, more than 300 chunks
  memoryFile("", 0x1000000, 5000 * 4096);
  EXPECT_EQ(app().memoryToFile(), 0);
  EXPECT_EQ(fake.reads.size(), 334u);
  EXPECT_EQ(t.folder.read("m.bin").size(), 5000u * 4096);
}

}  // namespace
}  // namespace kirimine::testing
