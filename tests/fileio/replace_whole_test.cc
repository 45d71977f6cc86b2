// A file replaced whole in one step: written beside, checked and renamed;
// a failure at any of these leaves the file as it was and nothing beside it.
#include "fileio/replace_whole.h"

#include <gtest/gtest.h>

#include "fileio/backup_guard.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// Fails the step the test names: the beside write, its size (the write lands
// short), the rename, or the open of the file itself (a read-only file).
class FailingStep : public ForwardingFileSystem {
 public:
  enum Step { kNone, kWrite, kShortWrite, kRename, kOpenFile };
  FailingStep(FileSystem& real, Step step) : ForwardingFileSystem(real), step_(step) {}
  bool writeWholeFile(const Bytes& path, const Bytes& content) override {
    if (step_ == kWrite) return false;
    return real_.writeWholeFile(path, step_ == kShortWrite ? content.substr(1) : content);
  }
  bool renameFile(const Bytes& from, const Bytes& to) override { return step_ != kRename && real_.renameFile(from, to); }
  int openExisting(const Bytes& path) override { return step_ == kOpenFile && path == "d.bin" ? -1 : real_.openExisting(path); }

 private:
  Step step_;
};

TEST(ReplaceWholeTest, ReplacesTheFileOrLeavesItAsItWasWithNothingBeside) {
  const struct {
    FailingStep::Step step;
    bool replaced;
  } cases[] = {{FailingStep::kNone, true},
               {FailingStep::kWrite, false},
               {FailingStep::kShortWrite, false},
               {FailingStep::kRename, false},
               {FailingStep::kOpenFile, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    ScratchFolder folder;
    NativeFileSystem files(folder.path().string());
    folder.write("d.bin", "old bytes");
    FailingStep failing(files, c.step);
    EXPECT_EQ(replaceWhole(failing, "d.bin", "new"), c.replaced);
    EXPECT_EQ(folder.read("d.bin"), c.replaced ? "new" : "old bytes");
    EXPECT_FALSE(folder.exists("d.bin.kmw"));
  }
}

class SetClock : public Clock {
 public:
  Bytes localStamp() override { return "20261213-120000"; }
};

// The session copies the file before the rename takes its old bytes away;
// when no copy can be made, the file is not replaced.
TEST(ReplaceWholeTest, TheSessionCopiesTheFileFirstOrRefusesTheReplace) {
  ScratchFolder folder;
  NativeFileSystem files(folder.path().string());
  SetClock clock;
  RecordingSink sink;
  folder.write("d.bin", "old bytes");
  {
    BackupGuard guard(files, clock, sink);
    EXPECT_TRUE(replaceWhole(guard, "d.bin", "new"));
    EXPECT_TRUE(replaceWhole(guard, "d.bin", "newer"));
  }
  EXPECT_EQ(folder.read("backup/d.20261213-120000.bin"), "old bytes");
  EXPECT_EQ(folder.read("d.bin"), "newer");

  std::filesystem::remove_all(folder.path() / "backup");
  folder.write("backup", "in the way");
  BackupGuard guard(files, clock, sink);
  EXPECT_FALSE(replaceWhole(guard, "d.bin", "newest"));
  EXPECT_TRUE(guard.changeRefused());
  EXPECT_EQ(folder.read("d.bin"), "newer");
  EXPECT_EQ(sink.shown, std::vector<Bytes>{msg::kBackupNotMade + Bytes("d.bin")});
}

TEST(ReplaceWholeTest, ALeftoverBesideFileIsRemoved) {
  ScratchFolder folder;
  NativeFileSystem files(folder.path().string());
  folder.write("d.bin", "old");
  folder.write("d.bin.kmw", "ne");
  removeLeftoverBeside(files, "d.bin");
  EXPECT_FALSE(folder.exists("d.bin.kmw"));
  EXPECT_EQ(folder.read("d.bin"), "old");
}

}  // namespace
}  // namespace kirimine::testing
