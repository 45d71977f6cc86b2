// Which memory of the running demo game programs may change, and which
// process is the game: through programs as the menu runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "app/demo_game/launcher.h"
#include "platform/messages.h"
#include "script/interpreter_fixture.h"

namespace kirimine::testing {
namespace {

using demo::DemoGame;
using demo::kDemoRecords;
using demo::uniqueGameName;

using Messages = std::vector<Bytes>;

constexpr char kCheckPersons[] = " minf 0x10001000 8 mck 2";

class TargetMemoryJourney : public InterpreterTest {
 public:
  void SetUp() override {
    InterpreterTest::SetUp();
    t.folder.write("records.txt", kDemoRecords);
  }
  void start(const std::string& commandLineName, const std::string& imageFile = "") {
    game = std::make_unique<DemoGame>(commandLineName, (t.folder.path() / "records.txt").string(), 0,
                                      imageFile.empty() ? "" : (t.folder.path() / imageFile).string());
    ASSERT_TRUE(game->ready());
  }
  // The game's memory, read past the tool.
  std::string memory(std::uint32_t address, std::size_t n) {
    std::string bytes(n, '\0');
    int handle = t.processes.openMemory(static_cast<std::uint32_t>(game->pid()));
    return handle >= 0 && t.processes.readMemory(handle, address, bytes.data(), n) ? bytes : "unreadable";
  }

  // What a program that looks the name up and finds no game shows; its run
  // stops with 2.
  static Messages notFound(const std::string& given) {
    return {msg::kTargetExeNotFound,
            "*** process not found error *** line= 1 No. 1 -> " + given + " in .\\def\\avt5x.def"};
  }

  std::string name = uniqueGameName("KTMJ");
  std::unique_ptr<DemoGame> game;
};

// Writes go where a debugger may write on Windows: data the game may write
// and its code, never its read-only data.
TEST_F(TargetMemoryJourney, FileToMemoryWritesDataAndCodeButNotReadOnlyData) {
  start(name);
  struct Case {
    std::uint32_t address;
    const char* was;
    const char* written;
    Messages messages;
    const char* after;
  };
  const Case cases[] = {
      {0x1000A000, "work area", "WORK AREA", {}, "WORK AREA"},
      {0x10030000, "code page", "CODE PAGE", {}, "CODE PAGE"},
      {0x1001F000, "kirimine ", "KIRIMINE ", {msg::kWriteMemoryError}, "kirimine "},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(memory(c.address, 9), c.was);
    t.folder.write("put.bin", c.written);
    char range[64];
    std::snprintf(range, sizeof range, " mfile .\\put.bin minf 0x%08X 9 ftm", c.address);
    EXPECT_EQ(run("prc " + name + range), 0);
    EXPECT_EQ(shown(), c.messages) << std::hex << c.address;
    EXPECT_EQ(memory(c.address, 9), c.after) << std::hex << c.address;
  }
}

TEST_F(TargetMemoryJourney, RegionFilesAreNotWrittenIntoReadOnlyData) {
  start(name);
  t.folder.write("rg0.bin", "WORK AREA");
  t.folder.write("rg1.bin", "KIRIMINE ");
  ASSERT_EQ(run("prc " + name + " mkmtd 0 0x1001F000 9 .\\rg1.bin mkmtd 1 0x1000A000 9 .\\rg0.bin mkmtrg 2 mtftm"),
            0);
  EXPECT_EQ(shown(), Messages{msg::kWriteMemoryError});
  EXPECT_EQ(memory(0x1001F000, 9), "kirimine ");
  EXPECT_EQ(memory(0x1000A000, 9), "WORK AREA");  // the next region is still written
}

// A game that has ended but is not yet reaped shows the kernel's short name
// of its program; it is no game to change any more.
TEST_F(TargetMemoryJourney, GameThatHasEndedButIsNotReapedIsNotFound) {
  start(name);
  game->endWithoutReaping();
  EXPECT_EQ(run(std::string("prc kirimine-demo-g") + kCheckPersons), 2);
  EXPECT_EQ(shown(), notFound("kirimine-demo-g"));
}

// Under Wine the command line holds the launcher's spelling of the program
// ("wine kti.exe" for a file KTI.EXE); the image file keeps its spelling on
// disk. Either name finds the game, as written first and then with the
// letters after the first lowered, but no other spelling does.
TEST_F(TargetMemoryJourney, GameIsFoundByTheNameOfItsMappedImageToo) {
  std::string unique = name.substr(4, name.size() - 8);
  std::string onDisk = "KTI" + unique + ".EXE";
  std::string typed = "kti" + unique + ".exe";
  t.folder.write(onDisk, "MZ");
  start(typed, onDisk);
  const std::string cases[] = {onDisk, typed, "kTI" + unique + ".EXE" /* tried again as "kti...exe" */};
  for (const std::string& given : cases) {
    EXPECT_EQ(run("prc " + given + kCheckPersons), 0);
    EXPECT_EQ(shown(), Messages{}) << given;
  }
  std::string neither = "Kti" + unique + ".exe";
  EXPECT_EQ(run("prc " + neither + kCheckPersons), 2);
  EXPECT_EQ(shown(), notFound(neither));
}

// A game found before is taken again only while it keeps the name: one that
// has run another program in its place is another target.
TEST_F(TargetMemoryJourney, GameThatReplacedItsProgramIsNoLongerFoundByTheOldName) {
  start(name);
  ASSERT_EQ(run("prc " + name + kCheckPersons), 0);
  ASSERT_EQ(shown(), Messages{});
  std::string other = uniqueGameName("KTMX");
  ASSERT_TRUE(game->replaceProgram(other));
  EXPECT_EQ(run(kCheckPersons), 0);  // the name set before stays the target's name
  EXPECT_EQ(shown(), Messages{msg::kTargetExeNotFound});
  EXPECT_EQ(app().lastBlockReachedTarget(), false);
  EXPECT_EQ(run("prc " + other + kCheckPersons), 0);
  EXPECT_EQ(shown(), Messages{});
  EXPECT_EQ(app().selectedProcessId, static_cast<std::uint32_t>(game->pid()));
}

}  // namespace
}  // namespace kirimine::testing
