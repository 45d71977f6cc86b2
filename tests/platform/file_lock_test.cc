// The lock that tells runs apart, and the exclusive create of side files, on
// this system's files. Two file systems over one folder are two runs, as two
// processes are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/native_platform.h"
#include "support/test_app.h"

namespace kirimine {
namespace {

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("x.bin", "0123456789"); }
  testing::ScratchFolder folder;
  testing::NativeFileSystem first{folder.path().string()};
  testing::NativeFileSystem second{folder.path().string()};
};

// Handles of one run share the lock; another run has it only when every
// handle of the first let go of it, by unlock or by close.
TEST_F(FileLockTest, OneRunAtATimeHoldsTheLockOfAFile) {
  const int a = first.openExisting("x.bin"), a2 = first.openExisting(".\\x.bin"), b = second.openExisting("x.bin");
  ASSERT_TRUE(a >= 0 && a2 >= 0 && b >= 0);
  EXPECT_TRUE(first.tryLock(a, 0));
  EXPECT_TRUE(first.tryLock(a, 0));
  EXPECT_TRUE(first.tryLock(a2, 0));
  EXPECT_FALSE(second.tryLock(b, 0));
  EXPECT_FALSE(second.tryLock(b, 60));
  // The lock lies past the data: the other run reads and writes the file.
  char got[4] = {};
  EXPECT_EQ(second.read(b, got, 4), 4);
  EXPECT_EQ(std::string(got, 4), "0123");
  EXPECT_EQ(second.write(b, "ab", 2), 2);
  first.close(a);
  EXPECT_FALSE(second.tryLock(b, 0));
  first.unlock(a2);
  EXPECT_TRUE(second.tryLock(b, 0));
  // Now the first run waits in vain.
  EXPECT_FALSE(first.tryLock(a2, 60));
  second.close(b);
  EXPECT_TRUE(first.tryLock(a2, 0));
  EXPECT_EQ(folder.read("x.bin"), "0123ab6789");
}

// Locks of two files stand apart.
TEST_F(FileLockTest, TheLockOfOneFileLeavesAnotherFree) {
  folder.write("y.bin", "y");
  const int a = first.openExisting("x.bin"), b = second.openExisting("y.bin");
  EXPECT_TRUE(first.tryLock(a, 0));
  EXPECT_TRUE(second.tryLock(b, 0));
}

TEST_F(FileLockTest, ARefusedChangeIsKeptUntilCleared) {
  EXPECT_FALSE(first.changeRefused());
  first.refuseChange();
  EXPECT_TRUE(first.changeRefused());
  EXPECT_FALSE(second.changeRefused());
  first.clearRefusal();
  EXPECT_FALSE(first.changeRefused());
}

TEST_F(FileLockTest, ANewFileIsMadeOnlyWhereNothingIsAtItsName) {
  folder.write("taken.kmj", "a player's file");
  std::filesystem::create_directory(folder.path() / "folder.kmj");
  struct Case {
    const char* name;
    CreateResult result;
    const char* content;  // at the name afterwards; nullptr: a folder or nothing
  };
  const Case cases[] = {
      {"new.kmj", CreateResult::kMade, "side"},
      {"taken.kmj", CreateResult::kNameTaken, "a player's file"},
      {"folder.kmj", CreateResult::kNameTaken, nullptr},
      {"nofolder\\new.kmj", CreateResult::kFailed, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(first.createNew(c.name, "side"), c.result);
    Bytes content;
    EXPECT_EQ(first.readWholeFile(c.name, content), c.content != nullptr);
    if (c.content != nullptr) {
      EXPECT_EQ(content, c.content);
    }
  }
}

#ifndef _WIN32
// A link at the name, pointing anywhere or nowhere, takes the name: nothing
// is written through it.
TEST_F(FileLockTest, ALinkAtTheNameIsNotFollowed) {
  testing::ScratchFolder elsewhere;
  elsewhere.write("there.bin", "kept");
  std::filesystem::create_symlink(elsewhere.path() / "nothing.bin", folder.path() / "dangling.kmj");
  std::filesystem::create_symlink(elsewhere.path() / "there.bin", folder.path() / "linked.kmj");
  EXPECT_EQ(first.createNew("dangling.kmj", "side"), CreateResult::kNameTaken);
  EXPECT_EQ(first.createNew("linked.kmj", "side"), CreateResult::kNameTaken);
  EXPECT_FALSE(elsewhere.exists("nothing.bin"));
  EXPECT_EQ(elsewhere.read("there.bin"), "kept");
}
#endif

}  // namespace
}  // namespace kirimine
