/*
 * Tests the app's numbered file slots and its size-changing and create-truncate calls against a
 * scratch folder. Each test writes files with env.folder.write, calls the app, and then checks
 * three things: the return code (0 on success, 1 on failure), the messages that takeMessages
 * drains from the sink, and the bytes left on disk. Slot 9 opens, while slots 10 and -1 fail like
 * a missing file. Each slot keeps its own handle and position, apart from the block file's handle.
 */
#include "fileio/qbfio0.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

using Messages = std::vector<Bytes>;

class QBFio0Test : public ::testing::Test {
 protected:
  testing::TestApp env;
};

// All four cases return 1 and show one kOpenXError each. Slots 0 and 9 fail because the file is
// missing. Slots 10 and -1 fail even though x.bin exists. A failed open never creates the file.
TEST_F(QBFio0Test, OpenSlotFailsOnAMissingFileOrASlotOutsideTheTable) {
  env.folder.write("data/x.bin", "0123");
  struct Case {
    int slot;
    const char* name;
  };
  const Case cases[] = {
      {0, ".\\data\\missing.bin"}, {9, "missing.bin"}, {10, ".\\data\\x.bin"}, {-1, ".\\data\\x.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(env.app->openSlot(c.slot, c.name), 1);
    EXPECT_EQ(env.takeMessages(), Messages{msg::kOpenXError});
  }
  EXPECT_FALSE(env.folder.exists("data/missing.bin"));
  EXPECT_FALSE(env.folder.exists("missing.bin"));
  // A slot outside the table has no handle to read from or close.
  char byte;
  // Reading an out-of-table slot returns 1 and shows kReadXError. Closing one adds no message, so
  // only the two read errors are expected.
  EXPECT_EQ(env.app->readSlot(10, &byte, 1), 1);
  EXPECT_EQ(env.app->readSlot(-1, &byte, 1), 1);
  env.app->closeSlot(10);
  env.app->closeSlot(-1);
  EXPECT_EQ(env.takeMessages(), (Messages{msg::kReadXError, msg::kReadXError}));
}

TEST_F(QBFio0Test, SlotsKeepTheirOwnFilesAndPositions) {
  env.folder.write("a.bin", "AAAAAAAA");
  env.folder.write("data/b.bin", "0123456789");
  ASSERT_EQ(env.app->openSlot(0, "a.bin"), 0);
  ASSERT_EQ(env.app->openSlot(9, ".\\data\\b.bin"), 0);
  // The block file's own handle is not a slot.
  EXPECT_EQ(env.app->handle(), -1);

  env.app->seekSlot(9, 6);
  char got[4];
  EXPECT_EQ(env.app->readSlot(9, got, 4), 0);
  EXPECT_EQ(std::string(got, 4), "6789");
  // Slot 0 was just opened, so "xy" lands at position 0. After seeking to 6 and writing 'z', the
  // position is 7, and the read there gets the untouched 'A'. This gives "xyAAAAzA".
  EXPECT_EQ(env.app->writeSlot(0, "xy", 2), 0);
  env.app->seekSlot(0, 6);
  EXPECT_EQ(env.app->writeSlot(0, "z", 1), 0);
  EXPECT_EQ(env.app->readSlot(0, got, 1), 0);
  EXPECT_EQ(got[0], 'A');
  EXPECT_TRUE(env.sink.shown.empty());

  env.app->closeSlot(0);
  env.app->closeSlot(9);
  EXPECT_EQ(env.folder.read("a.bin"), "xyAAAAzA");
  EXPECT_EQ(env.folder.read("data/b.bin"), "0123456789");
}

// Each case reseeks slot 3 before the transfer. On the 4-byte file, "read past the end" asks for 3
// bytes at position 2, where only 2 remain, so it fails rather than returning a short read. Slot 4
// is never opened.
TEST_F(QBFio0Test, FailedSlotTransfersShowTheSlotMessages) {
  struct Case {
    const char* name;
    bool write;
    int slot;
    int position;
    int n;
    Bytes shown;
  };
  const Case cases[] = {
      {"read past the end", false, 3, 2, 3, msg::kReadXError},
      {"read a negative count", false, 3, 0, -1, msg::kReadXError},
      {"read a closed slot", false, 4, 0, 1, msg::kReadXError},
      {"read slot 10", false, 10, 0, 1, msg::kReadXError},
      {"write a negative count", true, 3, 0, -1, msg::kWriteXError},
      {"write a closed slot", true, 4, 0, 1, msg::kWriteXError},
      {"write slot -1", true, -1, 0, 1, msg::kWriteXError},
      {"write slot 10", true, 10, 0, 1, msg::kWriteXError},
  };
  env.folder.write("x.bin", "abcd");
  ASSERT_EQ(env.app->openSlot(3, "x.bin"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.app->seekSlot(3, c.position);
    char buffer[8] = {};
    int result = c.write ? env.app->writeSlot(c.slot, "12345678", c.n) : env.app->readSlot(c.slot, buffer, c.n);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(env.takeMessages(), Messages{c.shown});
  }
  env.app->closeSlot(3);
  // None of the failed writes changed the file.
  EXPECT_EQ(env.folder.read("x.bin"), "abcd");
  char byte;
  // After closeSlot, slot 3 fails like a slot that was never opened.
  EXPECT_EQ(env.app->readSlot(3, &byte, 1), 1);
  EXPECT_EQ(env.takeMessages(), Messages{msg::kReadXError});
}

// Sizes above 6 pad with zero bytes and sizes below cut the file. Size 6 leaves it as it was. Both
// setSize and setSizeIfDifferent are checked from a fresh "abcdef" each time.
TEST_F(QBFio0Test, SetSizeExtendsWithZeroBytesOrCuts) {
  struct Case {
    std::int64_t size;
    std::string after;
  };
  const Case cases[] = {
      {9, std::string("abcdef\0\0\0", 9)},
      {7, std::string("abcdef\0", 7)},
      {6, "abcdef"},
      {2, "ab"},
      {0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    env.folder.write("data/x.bin", "abcdef");
    env.app->setSize(".\\data\\x.bin", c.size);
    EXPECT_EQ(env.folder.read("data/x.bin"), c.after);
    // A successful change records result 0, readable through lastSizeChangeResult.
    EXPECT_EQ(env.app->lastSizeChangeResult(), 0);
    EXPECT_TRUE(env.sink.shown.empty());

    env.folder.write("data/x.bin", "abcdef");
    env.app->setSizeIfDifferent(".\\data\\x.bin", c.size);
    EXPECT_EQ(env.folder.read("data/x.bin"), c.after);
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

// The failed open is shown first and the size message follows it. The result is nonzero, and no
// file is created.
TEST_F(QBFio0Test, SetSizeOfAMissingFileShowsOpenThenCannotChange) {
  env.app->setSize(".\\data\\missing.bin", 10);
  EXPECT_EQ(env.takeMessages(), (Messages{msg::kOpenError, msg::kFileSizeCannotChange}));
  EXPECT_NE(env.app->lastSizeChangeResult(), 0);
  EXPECT_FALSE(env.folder.exists("data/missing.bin"));
}

// For sizes below, equal to and above the other file's length, the failure shows the open error
// and then a length-check error.
TEST_F(QBFio0Test, SetSizeIfDifferentOfAMissingFileShowsOpenThenLengthCheck) {
  env.folder.write("data/x.bin", "abcdef");
  for (std::int64_t size : {0, 6, 10}) {
    SCOPED_TRACE(size);
    // A file opened before must not be the one whose size changes.
    env.app->setFileName(".\\data\\x.bin");
    ASSERT_EQ(env.app->openWithStatus(), 0);
    env.app->setSizeIfDifferent(".\\data\\missing.bin", size);
    EXPECT_EQ(env.takeMessages(), (Messages{msg::kOpenError, msg::kFileLengthCheckError}));
    EXPECT_FALSE(env.folder.exists("data/missing.bin"));
    EXPECT_EQ(env.folder.read("data/x.bin"), "abcdef");
    // The failed call leaves the block file closed, yet x.bin's bytes are untouched.
    EXPECT_EQ(env.app->handle(), -1);
  }
}

// An existing file is emptied and a missing one is created. In both cases the block handle is left
// open on a zero-length file.
TEST_F(QBFio0Test, CreateTruncateLeavesAnEmptyFileOpen) {
  struct Case {
    const char* programPath;
    const char* native;
    const char* before;  // nullptr: no file yet
  };
  const Case cases[] = {
      {".\\data\\x.bin", "data/x.bin", "0123456789"},
      {".\\data\\new.bin", "data/new.bin", nullptr},
  };
  env.folder.write("data/keep.bin", "k");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.programPath);
    if (c.before != nullptr) env.folder.write(c.native, c.before);
    env.app->createTruncate(c.programPath);
    EXPECT_GE(env.app->handle(), 0);
    EXPECT_EQ(env.app->fileLength(), 0);
    env.app->close();
    EXPECT_TRUE(env.folder.exists(c.native));
    EXPECT_EQ(env.folder.read(c.native), "");
    EXPECT_TRUE(env.sink.shown.empty());
  }
}

// The folder is missing, so the create fails with one message, no handle, and no folder made.
TEST_F(QBFio0Test, CreateTruncateFailureShowsItsMessage) {
  env.app->createTruncate(".\\nofolder\\x.bin");
  EXPECT_EQ(env.app->handle(), -1);
  EXPECT_EQ(env.takeMessages(), Messages{msg::kOpenCreateTruncError});
  EXPECT_FALSE(env.folder.exists("nofolder"));
}

}  // namespace
}  // namespace kirimine
