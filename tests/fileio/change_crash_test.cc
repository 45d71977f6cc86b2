// The commands that change a file, each stopped at every change it makes to
// the disk, as a program killed there, and then looked at after the next
// open of the file: the file holds its old or its new bytes, every copy
// listed is whole and is a state the file had, the old bytes are kept once
// the new ones are there, and no side file or beside file is left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fileio/backup_guard.h"
#include "folders/folder_fixture.h"
#include "procmem/fake_process_service.h"
#include "support/stopping_file_system.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

class FixedClock : public Clock {
 public:
  Bytes localStamp() override { return "20261213-120000"; }
};

// A session over the folder whose disk changes stop at the Nth (0: never),
// with copies kept before changes, an open dialog and a target process.
struct Session {
  Session(const ScratchFolder& folder, int stopAt)
      : files(folder.path().string()),
        stopping(files, stopAt),
        guard(stopping, clock, sink),
        dialog(files),
        platform{sink, guard, view, ime, nullptr, &dialog, &game},
        app(platform) {
    app.switchOn();
    app.programFolder = ".\\def\\";
    app.programGroup = "a";
    app.programPrefix = "vt5";
    app.programExtension = ".def";
    game.addProcess(40, "C:\\GAMES\\GAME.EXE");
    game.map(16, 1);
    game.put(0x10000, "NEWBYTES");
    app.setTargetExeName("GAME.EXE");
  }
  NativeFileSystem files;
  StoppingFileSystem stopping;
  FixedClock clock;
  RecordingSink sink;
  BackupGuard guard;
  RecordingView view;
  RecordingInputMethod ime;
  QueueDialog dialog;
  FakeProcessService game;
  Platform platform;
  QP0 app;
};

struct Change {
  const char* name;
  std::string file;  // native, relative to the folder
  std::string before, after;
  std::function<void(QP0&, Session&)> run;
  // What the next start does with the file first.
  std::function<void(QP0&)> openNext;
};

std::string controlWith(int stored, const std::string& path) {
  std::string image(2864, '\0');
  if (stored == 0) return image;
  image[static_cast<std::size_t>(stored)] = 1;
  image.replace(static_cast<std::size_t>(stored * 512 - 208), path.size(), path);
  image[15] = static_cast<char>(stored);
  return image;
}

void openWithBlockFile(QP0& app, const Bytes& name) {
  app.setFileName(name);
  if (app.openWithStatus() == 0) app.close();
}

constexpr char kPlain[] = "sm hello\r\n";
constexpr char kMark[] = "clr file .\\data.bin finf 0 10 1000 tr EQ 0 4D tr UL 1 5A oacc";

std::vector<Change> changes() {
  const std::string path = "C:\\GAME\\SAVE\\kmdata1.dat";
  std::string marked = digits(40);
  marked[20] = 'M';
  std::string markedAfter = marked;
  markedAfter[21] = 'Z';
  return {
      {"odput", "bodctl.dat", controlWith(0, ""), controlWith(2, path),
       [path](QP0& app, Session& s) {
         s.dialog.answers.push_back(path);
         app.odput(2);
       },
       [](QP0& app) { app.initialiseFolders(".\\bodctl.dat"); }},
      {"pack", "def/avt5x.def", kPlain, storedForm(kPlain), [](QP0& app, Session&) { app.encodeFile(".\\def\\avt5x.def"); },
       [](QP0& app) { app.checkFile(".\\def\\avt5x.def"); }},
      {"unpack", "def/avt5x.def", storedForm(kPlain), kPlain,
       [](QP0& app, Session&) {
         if (app.checkFile(".\\def\\avt5x.def") == 0) app.decodeFile(".\\def\\avt5x.def");
       },
       [](QP0& app) { app.checkFile(".\\def\\avt5x.def"); }},
      {"mtf", "m.bin", "old image, longer", "NEWBYTESe, longer",
       [](QP0& app, Session&) {
         app.setMemoryFileName("m.bin");
         app.setRange(0x10000, 8);
         app.memoryToFile();
       },
       [](QP0& app) {
         app.setMemoryFileName("m.bin");
         app.setRange(0x10000, 8);
         app.fileToMemory();
       }},
      {"mtfini", "r0.bin", "last session's image", "",
       [](QP0& app, Session&) {
         app.mkmtd(0, 0x10000, 8, ".\\r0.bin");
         app.mkmtrg(1);
         app.mtfini();
       },
       [](QP0& app) {
         app.mkmtd(0, 0x10000, 8, ".\\r0.bin");
         app.mkmtrg(1);
         app.mtftm();
       }},
      {"scan write-back", "data.bin", marked, markedAfter,
       [](QP0& app, Session&) { app.runProgram("mark"); },
       [](QP0& app) { openWithBlockFile(app, ".\\data.bin"); }},
  };
}

// The files of the folder the file lies in that are left over from a change.
std::vector<std::string> leftovers(const ScratchFolder& folder, const std::string& file) {
  std::vector<std::string> found;
  const auto where = (folder.path() / file).parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(where)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".kmj") || name.ends_with(".kmw")) found.push_back(name);
  }
  return found;
}

std::vector<std::string> copiesOf(NativeFileSystem& files, const std::string& file) {
  std::vector<std::string> held;
  for (const BackupCopy& copy : BackupCopies(files, files.currentFolder()).of(file)) {
    Bytes bytes;
    const bool whole = files.readWholeFile(copy.path, bytes) && static_cast<std::int64_t>(bytes.size()) == copy.size;
    held.push_back(whole ? bytes : "<torn>");
  }
  return held;
}

void prepare(const ScratchFolder& folder, const Change& c) {
  folder.write("bodctl.dat", controlWith(0, ""));
  folder.write("def/avt5mark.def", storedForm(kMark));
  folder.write(c.file, c.before);
}

int changesMadeBy(const Change& c) {
  ScratchFolder folder;
  prepare(folder, c);
  Session s(folder, 0);
  s.app.initialiseFolders(".\\bodctl.dat");
  c.run(s.app, s);
  return s.stopping.changes();
}

TEST(ChangeCrashTest, EveryChangeStoppedAnywhereLeavesTheOldOrTheNewFileAndKeepsTheOld) {
  for (const Change& c : changes()) {
    const int total = changesMadeBy(c);
    ASSERT_GT(total, 0) << c.name;
    for (int stop = 1; stop <= total + 1; ++stop) {
      SCOPED_TRACE(::testing::Message() << c.name << ", stop " << stop << " of " << total);
      ScratchFolder folder;
      prepare(folder, c);
      {
        Session s(folder, stop);
        s.app.initialiseFolders(".\\bodctl.dat");
        c.run(s.app, s);
      }
      Session next(folder, 0);
      c.openNext(next.app);
      const std::string now = folder.read(c.file);
      EXPECT_TRUE(now == c.before || now == c.after);
      const std::vector<std::string> copies = copiesOf(next.files, c.file);
      for (const std::string& copy : copies) EXPECT_TRUE(copy == c.before || copy == c.after) << copy;
      if (now == c.after) {
        EXPECT_EQ(std::count(copies.begin(), copies.end(), c.before), 1);
      }
      EXPECT_EQ(leftovers(folder, c.file), std::vector<std::string>{});
      if (stop > total) {
        EXPECT_EQ(now, c.after);
      }
    }
  }
}

// A change made again finds every byte in place: it writes nothing, so that
// no copy is kept of it to push real ones out of the five kept.
TEST(ChangeCrashTest, AChangeMadeAgainWritesNothing) {
  for (const Change& c : changes()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    prepare(folder, c);
    for (int time = 1; time <= 2; ++time) {
      Session s(folder, 0);
      s.app.initialiseFolders(".\\bodctl.dat");
      c.run(s.app, s);
      if (time == 2) {
        EXPECT_EQ(s.stopping.changes(), 0);
      }
    }
    EXPECT_EQ(folder.read(c.file), c.after);
  }
}

}  // namespace
}  // namespace kirimine::testing
