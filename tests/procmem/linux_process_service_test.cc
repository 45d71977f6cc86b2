// The Linux process services against the demo game as a child process.
#include "platform/linux/process_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "app/demo_game/launcher.h"
#include "procmem/process_table.h"
#include "support/test_app.h"

namespace kirimine::testing {
namespace {

using demo::DemoGame;
using demo::kDemoRecords;
using demo::uniqueGameName;

constexpr std::uint32_t kPersons = 0x10001000;
constexpr std::uint32_t kReadOnlyPage = 0x1001F000;
constexpr std::uint32_t kNoAccessPage = 0x10000000;
constexpr std::uint32_t kCodePage = 0x10030000;

class LinuxProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("records.txt", kDemoRecords);
    game = std::make_unique<DemoGame>(name, (folder.path() / "records.txt").string());
    ASSERT_TRUE(game->ready());
  }
  ProcessEntry gameEntry() {
    std::vector<ProcessEntry> list;
    EXPECT_TRUE(service.listProcesses(list));
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ProcessEntry& p) { return p.id == static_cast<std::uint32_t>(game->pid()); });
    return it == list.end() ? ProcessEntry{} : *it;
  }
  std::string read(int handle, std::uint32_t address, std::size_t n) {
    std::string bytes(n, '\0');
    return service.readMemory(handle, address, bytes.data(), n) ? bytes : "<failed>";
  }

  ScratchFolder folder;
  std::string name = uniqueGameName("KDLS");
  std::unique_ptr<DemoGame> game;
  LinuxProcessService service;
};

TEST_F(LinuxProcessTest, ListIsInAscendingOrderAndShowsTheCommandLinePath) {
  std::vector<ProcessEntry> list;
  ASSERT_TRUE(service.listProcesses(list));
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto& a, auto& b) { return a.id < b.id; }));
  ProcessEntry entry = gameEntry();
  EXPECT_EQ(entry.path, "C:\\GAMES\\" + name);
  EXPECT_EQ(exeFileNameOf(entry.path), name);
  EXPECT_NE(entry.startTime, 0u);
}

TEST_F(LinuxProcessTest, ReadsSucceedOnlyWhenEveryByteIsCopied) {
  int handle = service.openMemory(static_cast<std::uint32_t>(game->pid()));
  ASSERT_GE(handle, 0);
  EXPECT_EQ(read(handle, kPersons, 8), "KRMNPERS");
  EXPECT_EQ(read(handle, kNoAccessPage, 1), "<failed>");
  EXPECT_EQ(read(handle, kPersons + 8 * 4096 - 2, 4), "<failed>");  // runs into a page without access
  EXPECT_EQ(read(handle, 0xFFFFFFFF, 2), "<failed>");
  EXPECT_EQ(read(handle, kReadOnlyPage, 8), "kirimine");
  EXPECT_TRUE(service.closeMemory(handle));
}

// As a debugger's writes on Windows: data the game may write and its code
// (which may be patched), never its read-only data or pages without access.
TEST_F(LinuxProcessTest, WritesReachWritableAndCodePagesButNotReadOnlyDataOrPagesWithoutAccess) {
  int handle = service.openMemory(static_cast<std::uint32_t>(game->pid()));
  ASSERT_GE(handle, 0);
  struct Case {
    std::uint32_t address;
    std::string bytes;
    bool written;
    std::string after;  // what the written range reads afterwards
  };
  const Case cases[] = {
      {kPersons + 16 + 20, std::string("\x39\x30\0\0", 4), true, std::string("\x39\x30\0\0", 4)},  // troops 12345
      {kCodePage, "CODE", true, "CODE"},
      {kCodePage + 4096 - 2, "CODE", false, "<failed>"},  // runs past the code page
      {kReadOnlyPage, "KIRIMINE", false, "kirimine"},
      {kNoAccessPage, "x", false, "<failed>"},
      {kReadOnlyPage - 4, "12345678", false, "<failed>"},  // starts in a page without access
  };
  for (const Case& c : cases) {
    EXPECT_EQ(service.writeMemory(handle, c.address, c.bytes.data(), c.bytes.size()), c.written) << std::hex << c.address;
    EXPECT_EQ(read(handle, c.address, c.bytes.size()), c.after) << std::hex << c.address;
  }
  EXPECT_EQ(read(handle, kCodePage, 9), "CODE page");
  std::string records = game->records();
  EXPECT_EQ(records.substr(0, records.find('\n')), "person 0 織田信長 age=48 ability=95 house=1 troops=12345");
}

TEST_F(LinuxProcessTest, NoticesWhenTheGameHasGone) {
  ProcessEntry entry = gameEntry();
  EXPECT_TRUE(service.stillRunning(entry));
  EXPECT_GE(service.openMemory(entry.id), 0);
  ProcessEntry later = entry;
  later.startTime += 1;  // another process that got the same id
  EXPECT_FALSE(service.stillRunning(later));
  EXPECT_TRUE(service.stillRunning(entry));
  game->stop();
  EXPECT_FALSE(service.stillRunning(entry));
  EXPECT_LT(service.openMemory(entry.id), 0);
}

TEST_F(LinuxProcessTest, GameThatHasEndedButIsNotReapedIsNoProcessAnyMore) {
  ProcessEntry entry = gameEntry();
  ASSERT_TRUE(service.stillRunning(entry));
  game->endWithoutReaping();
  char state = 0;
  std::uint64_t start = 0;
  ASSERT_TRUE(readProcessStat(entry.id, state, start));
  ASSERT_EQ(state, 'Z');
  EXPECT_EQ(gameEntry().id, 0u);  // not listed
  EXPECT_FALSE(service.stillRunning(entry));
  EXPECT_LT(service.openMemory(entry.id), 0);
}

// A game under Wine has its Windows program mapped from a file ending in
// ".exe"; the list shows that file's path, spelt as on disk.
TEST_F(LinuxProcessTest, ListShowsTheProgramImageTheProcessHasMapped) {
  folder.write("Kdls Image.Exe", "MZ");
  DemoGame imaged(uniqueGameName("kdls"), (folder.path() / "records.txt").string(), 0,
                  (folder.path() / "Kdls Image.Exe").string());
  ASSERT_TRUE(imaged.ready());
  std::vector<ProcessEntry> list;
  ASSERT_TRUE(service.listProcesses(list));
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const ProcessEntry& p) { return p.id == static_cast<std::uint32_t>(imaged.pid()); });
  ASSERT_NE(it, list.end());
  EXPECT_EQ(exeFileNameOf(it->imagePath), "Kdls Image.Exe");
  EXPECT_EQ(it->imagePath.front(), '/');
  EXPECT_EQ(gameEntry().imagePath, "");
}

// The process keeps its id and start time when it runs another program in
// its place (exec); it is no longer the process that was listed.
TEST_F(LinuxProcessTest, GameThatReplacedItsProgramIsNoLongerTheListedProcess) {
  ProcessEntry before = gameEntry();
  ASSERT_TRUE(service.stillRunning(before));
  ASSERT_GE(service.openMemory(before.id), 0);
  std::string other = uniqueGameName("KDLX");
  ASSERT_TRUE(game->replaceProgram(other));
  EXPECT_FALSE(service.stillRunning(before));
  ProcessEntry after = gameEntry();
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(exeFileNameOf(after.path), other);
  EXPECT_TRUE(service.stillRunning(after));
  EXPECT_FALSE(service.stillRunning(before));  // also once the new program is watched
  EXPECT_EQ(read(service.openMemory(after.id), kPersons, 8), "KRMNPERS");
}

// Another user's process: the system refuses the memory, as it does under a
// ptrace restriction.
TEST_F(LinuxProcessTest, AccessRefusedByTheSystemGivesNoHandle) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    LinuxProcessService other;
    _exit(other.openMemory(static_cast<std::uint32_t>(game->pid())) < 0 ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kirimine::testing
