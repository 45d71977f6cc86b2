// Copies and restores stopped at every change they make to the disk, as a
// program killed there, and then looked at as the next start sees the
// folder: the file holds its old or its new bytes, every copy listed is whole
// and is a state the file had, the state before is kept somewhere, and the
// copy being restored is never the one let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fileio/backup_copies.h"
#include "support/native_platform.h"
#include "support/stopping_file_system.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

class StampClock : public Clock {
 public:
  Bytes localStamp() override { return stamp; }
  Bytes stamp;
};

// The file's state now and five older ones, of different lengths, each a
// copy made a minute apart; the oldest is copy 5.
struct Folder {
  Folder() : files(scratch.path().string()) {
    for (int i = 0; i < 5; ++i) {
      states.push_back(std::string(100 + 37 * static_cast<std::size_t>(i), static_cast<char>('a' + i)));
      clock.stamp = "20261213-12" + std::to_string(10 + i) + "00";
      BackupCopies(files, Bytes()).keep("data.bin", states.back(), clock);
    }
    present = std::string(250, 'P');
    scratch.write("data.bin", present);
    clock.stamp = "20261213-130000";
  }
  // What each listed copy holds, newest first; "" for one that cannot be read.
  std::vector<std::string> copies() {
    std::vector<std::string> held;
    for (const BackupCopy& copy : BackupCopies(files, Bytes()).of("data.bin")) {
      Bytes bytes;
      held.push_back(files.readWholeFile(copy.path, bytes) && static_cast<std::int64_t>(bytes.size()) == copy.size
                         ? bytes
                         : "");
    }
    return held;
  }

  ScratchFolder scratch;
  NativeFileSystem files;
  StampClock clock;
  std::vector<std::string> states;  // oldest first
  std::string present;
};

// Every copy listed is whole and holds a state the file had.
void expectWholeCopies(const std::vector<std::string>& copies, const std::set<std::string>& statesHad, int stop) {
  for (const std::string& copy : copies) EXPECT_TRUE(statesHad.count(copy) == 1) << "a copy is torn, stop " << stop;
}

int changesOf(const std::function<void(FileSystem&, Clock&)>& action) {
  Folder f;
  StoppingFileSystem counting(f.files, 0);
  action(counting, f.clock);
  return counting.changes();
}

TEST(BackupCrashTest, ARestoreStoppedAnywhereLeavesTheFileOldOrRestoredAndLosesNoCopy) {
  for (const int n : {1, 5}) {
    auto restore = [n](FileSystem& files, Clock& clock) { BackupCopies(files, Bytes()).restore("data.bin", n, clock); };
    const int changes = changesOf(restore);
    ASSERT_GT(changes, 2);
    for (int stop = 1; stop <= changes + 1; ++stop) {
      Folder f;
      const std::string chosen = f.states[static_cast<std::size_t>(5 - n)];
      StoppingFileSystem stopping(f.files, stop);
      const auto result = BackupCopies(stopping, Bytes()).restore("data.bin", n, f.clock);
      const std::string now = f.scratch.read("data.bin");
      const std::vector<std::string> copies = f.copies();
      std::set<std::string> had(f.states.begin(), f.states.end());
      had.insert(f.present);
      EXPECT_TRUE(now == f.present || now == chosen) << "copy " << n << ", stop " << stop;
      expectWholeCopies(copies, had, stop);
      EXPECT_TRUE(std::count(copies.begin(), copies.end(), chosen) == 1) << "copy " << n << " gone, stop " << stop;
      EXPECT_TRUE(now == f.present || std::count(copies.begin(), copies.end(), f.present) == 1)
          << "the bytes before the restore are lost, stop " << stop;
      if (now == f.present) {
        // Nothing is let go by a restore that did not land.
        for (const std::string& state : f.states)
          EXPECT_TRUE(std::count(copies.begin(), copies.end(), state) == 1) << "stop " << stop;
      }
      if (stop > changes) {
        EXPECT_EQ(result, BackupCopies::Restore::kRestored);
        EXPECT_EQ(now, chosen);
        EXPECT_EQ(copies.size(), 5u);
      }
    }
  }
}

TEST(BackupCrashTest, ACopyStoppedAnywhereIsWholeOrNotListed) {
  auto keep = [](FileSystem& files, Clock& clock) {
    BackupCopies(files, Bytes()).keep("data.bin", std::string(250, 'P'), clock);
  };
  const int changes = changesOf(keep);
  for (int stop = 1; stop <= changes + 1; ++stop) {
    Folder f;
    StoppingFileSystem stopping(f.files, stop);
    keep(stopping, f.clock);
    const std::vector<std::string> copies = f.copies();
    std::set<std::string> had(f.states.begin(), f.states.end());
    had.insert(f.present);
    expectWholeCopies(copies, had, stop);
    const bool made = std::count(copies.begin(), copies.end(), f.present) == 1;
    // The oldest copy goes only once the new one is whole.
    if (!made) {
      EXPECT_EQ(copies.size(), 5u) << "stop " << stop;
    }
    EXPECT_EQ(made, stop > changes - 1) << "stop " << stop;
  }
}

// A save that the system will not open for writing, as a read-only one.
class ReadOnlySave : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  int openExisting(const Bytes& path) override { return path == "data.bin" ? -1 : real_.openExisting(path); }
};

// A restore that cannot write the file lets no copy go, however often it is
// tried: a read-only save keeps every older version.
TEST(BackupCrashTest, ARefusedRestoreLetsNoCopyGo) {
  Folder f;
  ReadOnlySave readOnly(f.files);
  for (int attempt = 0; attempt < 6; ++attempt) {
    EXPECT_EQ(BackupCopies(readOnly, Bytes()).restore("data.bin", 5, f.clock), BackupCopies::Restore::kNotWritten);
  }
  EXPECT_EQ(f.scratch.read("data.bin"), f.present);
  std::vector<std::string> copies = f.copies();
  std::vector<std::string> oldestFirst(copies.rbegin(), copies.rend());
  EXPECT_EQ(oldestFirst, f.states);
}

TEST(BackupCrashTest, RestoringTheFifthCopyKeepsItAndThePresentBytes) {
  Folder f;
  EXPECT_EQ(BackupCopies(f.files, Bytes()).restore("data.bin", 5, f.clock), BackupCopies::Restore::kRestored);
  EXPECT_EQ(f.scratch.read("data.bin"), f.states[0]);
  // The present bytes are the newest copy; the restored one stays, the
  // next oldest goes.
  EXPECT_EQ(f.copies(), (std::vector<std::string>{f.present, f.states[4], f.states[3], f.states[2], f.states[0]}));
}

TEST(BackupCrashTest, RestoringAFileThatIsNotThereSaysSo) {
  Folder f;
  std::filesystem::remove(f.scratch.path() / "data.bin");
  EXPECT_EQ(BackupCopies(f.files, Bytes()).restore("data.bin", 1, f.clock),
            BackupCopies::Restore::kRestoredWhereNone);
  EXPECT_EQ(f.scratch.read("data.bin"), f.states[4]);
  EXPECT_EQ(f.copies().size(), 5u);
}

}  // namespace
}  // namespace kirimine::testing
