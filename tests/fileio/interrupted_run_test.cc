// A scan that changes every block of a data file is killed (SIGKILL) at
// points through its run, or meets a disk that takes no more bytes. Afterwards, once the next open has undone a write
// cut short, every block is either as before or as changed, never half of
// each; the program file and the folder control file are as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_runner.h"
#include "support/test_app.h"

extern char** environ;

namespace kirimine {
namespace {

constexpr std::size_t kBlock = 100;  // blocks straddle the 4 KiB pages
constexpr std::size_t kBlocks = 80000;

std::string blocksBefore(std::size_t blocks = kBlocks) {
  std::string s;
  s.reserve(kBlock * blocks);
  for (std::size_t i = 0; i < blocks; ++i) s.append(kBlock, static_cast<char>(i % 250 + 1));
  return s;
}

std::string blocksAfter(std::string s) {
  for (std::size_t i = 0; i < kBlocks; ++i) s[i * kBlock] = s[i * kBlock + kBlock - 1] = '\x77';
  return s;
}

// A chain of forty tests that every block passes makes the run long enough
// to be killed in the middle; the two actions change the block's first and
// last byte.
std::string changeProgram() {
  std::string p = "file .\\data.bin finf 0 100 1000000 ";
  for (int k = 1; k <= 40; ++k) p += "tr NE " + std::to_string(k) + " 00 ";
  return p + "tr UL 0 77 tr UL 99 77 oacc sm done";
}

class InterruptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeOneItemMenus(folder, "change", false);
    folder.write("def/avt5change.def", changeProgram());
    // One block run with no chain: it only opens the file.
    folder.write("def/avt5open.def", "file .\\data.bin finf 0 100 1 oacc");
    std::string control(2864, '\0');
    for (std::size_t i = 0; i < control.size(); ++i) control[i] = static_cast<char>(i * 31 % 256);
    folder.write("bodctl.dat", control);
  }

  // keepCopies false: the run keeps no backup copy (--no-backup).
  pid_t start(const std::string& program, bool keepCopies = true) {
    std::vector<std::string> args = {KIRIMINE_CLI, "--dir", folder.path().string(), "--no-gate", "run", program};
    if (!keepCopies) args.insert(args.begin() + 4, "--no-backup");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, KIRIMINE_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  static void wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
  }

  // Kills the change at each tenth of runTime, from the file as before, and
  // lets the next open undo a write cut short; check then looks at the file
  // and says whether the kill landed in the middle of the run, which at least
  // one kill must have.
  template <typename Check>
  void killAtEachTenth(const std::string& before, bool keepCopies, std::chrono::steady_clock::duration runTime,
                       Check check) {
    int killedMidway = 0;
    for (int k = 1; k <= 9; ++k) {
      SCOPED_TRACE("killed at " + std::to_string(k) + "/10 of a run");
      folder.write("data.bin", before);
      pid_t pid = start("change", keepCopies);
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(runTime * k / 10);
      kill(pid, SIGKILL);
      wait(pid);
      wait(start("open"));
      const std::string data = folder.read("data.bin");
      ASSERT_EQ(data.size(), before.size());
      if (check(data)) ++killedMidway;
      EXPECT_FALSE(folder.exists("data.bin.kmj"));
    }
    EXPECT_GT(killedMidway, 0);
  }

  testing::ScratchFolder folder;
};

TEST_F(InterruptedRunTest, EveryBlockIsAsBeforeOrAsChangedWhereverTheRunIsKilled) {
  const std::string before = blocksBefore(), after = blocksAfter(before);
  const std::string program = folder.read("def/avt5change.def"), control = folder.read("bodctl.dat");

  // A whole run shows the change and how long a run takes here.
  folder.write("data.bin", before);
  auto begun = std::chrono::steady_clock::now();
  pid_t whole = start("change");
  ASSERT_GT(whole, 0);
  wait(whole);
  const auto runTime = std::chrono::steady_clock::now() - begun;
  ASSERT_EQ(folder.read("data.bin"), after);

  killAtEachTenth(before, true, runTime, [&](const std::string& data) {
    std::size_t changed = 0, torn = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
      const std::string block = data.substr(i * kBlock, kBlock);
      if (block == after.substr(i * kBlock, kBlock)) ++changed;
      else if (block != before.substr(i * kBlock, kBlock)) ++torn;
    }
    EXPECT_EQ(torn, 0u);
    EXPECT_EQ(folder.read("def/avt5change.def"), program);
    EXPECT_EQ(folder.read("bodctl.dat"), control);
    return changed > 0 && changed < kBlocks;
  });
}

// A copy run inside one file (rfile and wfile the same) copies blocks 1 to
// 79999 of a file of twice the blocks over blocks 80000 to 159998, changing
// each copy's first and last byte, and is killed at points through its run:
// afterwards every block is as before or as its copy. The run keeps no backup
// copy and walks twice the tests of the change in place, so that the copy,
// rather than the program's start and the copy of the file, takes most of it
// and the kills land inside the copy.
TEST_F(InterruptedRunTest, EveryBlockOfACopyInsideOneFileIsAsBeforeOrAsCopiedWhereverTheRunIsKilled) {
  constexpr std::size_t kHalf = kBlocks, kCopied = kHalf - 1, kFileBlocks = 2 * kHalf;
  const std::string before = blocksBefore(kFileBlocks);
  std::string copy = "rfile .\\data.bin wfile .\\data.bin rfinf " + std::to_string(kBlock) + " 100 " +
                     std::to_string(kCopied) + " wfinf " + std::to_string(kHalf * kBlock) + " ";
  for (int k = 1; k <= 80; ++k) copy += "tr NE " + std::to_string(k % 40 + 1) + " 00 ";
  folder.write("def/avt5change.def", copy + "tr UL 0 77 tr UL 99 77 oaccw");
  std::string after = before;
  for (std::size_t i = 0; i < kCopied; ++i) {
    std::string block = before.substr((1 + i) * kBlock, kBlock);
    block.front() = block.back() = '\x77';
    after.replace((kHalf + i) * kBlock, kBlock, block);
  }

  folder.write("data.bin", before);
  auto begun = std::chrono::steady_clock::now();
  pid_t whole = start("change", false);
  ASSERT_GT(whole, 0);
  wait(whole);
  const auto runTime = std::chrono::steady_clock::now() - begun;
  ASSERT_TRUE(folder.read("data.bin") == after);

  killAtEachTenth(before, false, runTime, [&](const std::string& data) {
    std::size_t copied = 0, torn = 0;
    for (std::size_t i = 0; i < kFileBlocks; ++i) {
      const std::string block = data.substr(i * kBlock, kBlock);
      const bool changes = after.compare(i * kBlock, kBlock, before, i * kBlock, kBlock) != 0;
      if (changes && block == after.substr(i * kBlock, kBlock)) ++copied;
      else if (block != before.substr(i * kBlock, kBlock)) ++torn;
    }
    EXPECT_EQ(torn, 0u);
    return copied > 0 && copied < kCopied;
  });
}

// Under a file-size limit of 1 or 2 KiB (the shell's unit), a scan changes the blocks at 500, 600
// and 2500 of a 3000-byte file: the two below the limit land, the one past it
// is refused with one "write error", and the program ends normally with no
// side file left.
TEST_F(InterruptedRunTest, AFileSizeLimitRefusesOnlyTheBlocksPastIt) {
  std::string before = testing::digits(3000);
  for (std::size_t at : {500u, 600u, 2500u}) before[at] = 'M';
  std::string after = before;
  after[501] = after[601] = 'Z';
  folder.write("data.bin", before);
  folder.write("def/avt5mark.def", "file .\\data.bin finf 0 100 1000000 tr EQ 0 4D tr UL 1 5A oacc");
  const testing::CliResult run =
      testing::runCli("--dir " + folder.path().string() + " --no-gate --no-backup run mark", true, "ulimit -f 2; exec");
  EXPECT_EQ(run.out, "message: write error\nresult: 0\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(folder.read("data.bin") == after);
  EXPECT_FALSE(folder.exists("data.bin.kmj"));
}

}  // namespace
}  // namespace kirimine
