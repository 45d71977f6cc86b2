// A scan whose first write-back is refused, because no copy of its file can
// be made, ends there: it does not go on to read the file for every block.
#include <gtest/gtest.h>

#include "fileio/backup_guard.h"
#include "platform/messages.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

// A backup folder that takes no copy (a full disk, no right to write), and
// a count of the reads of the data file.
class NoCopiesCountingReads : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool writeWholeFile(const Bytes& path, const Bytes& content) override {
    return path.find("backup") == Bytes::npos && real_.writeWholeFile(path, content);
  }
  int read(int h, void* dst, int n) override {
    ++reads;
    return real_.read(h, dst, n);
  }
  bool readWholeFile(const Bytes& path, Bytes& out) override {
    if (path.find("data.bin") != Bytes::npos) ++reads;
    return real_.readWholeFile(path, out);
  }
  int reads = 0;
};

class FixedClock : public Clock {
 public:
  Bytes localStamp() override { return "20261213-120000"; }
};

TEST(RefusedWriteTest, TheScanEndsAtTheFirstRefusedWriteWithResult1) {
  ScratchFolder folder;
  NativeFileSystem files(folder.path().string());
  NoCopiesCountingReads counting(files);
  FixedClock clock;
  RecordingSink sink;
  BackupGuard guard(counting, clock, sink);
  RecordingView view;
  RecordingInputMethod ime;
  Platform platform{sink, guard, view, ime};
  QP0 app(platform);
  app.programFolder = ".\\def\\";
  app.programGroup = "a";
  app.programPrefix = "vt5";
  app.programExtension = ".def";
  // Every 10-byte block of 400 KiB starts with "M" and is changed.
  std::string data;
  while (data.size() < 400 * 1024) data += "M123456789";
  folder.write("data.bin", data);
  folder.write("def/avt5mark.def", "clr file .\\data.bin finf 0 10 1000000 tr EQ 0 4D tr UL 1 5A oacc");

  EXPECT_EQ(app.runProgram("mark"), 1);
  EXPECT_EQ(folder.read("data.bin"), data);
  EXPECT_EQ(sink.shown, std::vector<Bytes>{msg::kBackupNotMade + Bytes("data.bin")});
  // The window, the run's check at its first change that the window is still
  // what the file holds (no other run changed it since), the old bytes for
  // the side file and the try at a copy; not a read for every block.
  EXPECT_LE(counting.reads, 5);
}

}  // namespace
}  // namespace kirimine::testing
