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

TEST_F(LinuxProcessTest, WritesReachTheGameAndReadOnlyPagesButNotPagesWithoutAccess) {
  int handle = service.openMemory(static_cast<std::uint32_t>(game->pid()));
  ASSERT_GE(handle, 0);
  const std::uint8_t troops[4] = {0x39, 0x30, 0, 0};  // 12345
  EXPECT_TRUE(service.writeMemory(handle, kPersons + 16 + 20, troops, 4));
  EXPECT_TRUE(service.writeMemory(handle, kReadOnlyPage, "KIRIMINE", 8));
  EXPECT_FALSE(service.writeMemory(handle, kNoAccessPage, "x", 1));
  EXPECT_FALSE(service.writeMemory(handle, kReadOnlyPage - 4, "12345678", 8));  // starts in a page without access
  EXPECT_EQ(read(handle, kReadOnlyPage, 8), "KIRIMINE");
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
