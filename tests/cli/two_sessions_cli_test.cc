// Two kirimine-cli writers and one reader at once on one folder, a few
// times over. Each writer changes its own four bytes and a shared eight
// bytes of every block of a 2 MiB file, with values of its own; the reader
// opens the file again and again, as any run does first. Afterwards every
// block holds exactly one writer's shared bytes (the same writer's in every
// block) or, when both were refused, none; never half of each. A run that
// reported result 0 has its own bytes in every block, and a refused one in
// none; no side file stays behind and the reader undid nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/test_app.h"

extern char** environ;

namespace kirimine {
namespace {

constexpr std::size_t kBlock = 16;
constexpr std::size_t kBlocks = 2 * 1024 * 1024 / kBlock;
constexpr int kRounds = 4;

struct Writer {
  const char* program;
  std::size_t own;   // where its own four bytes lie in a block
  char ownValue;
  char sharedValue;  // of bytes 8 to 15
};
constexpr std::array<Writer, 2> kWriters = {Writer{"writea", 0, 'A', 'a'}, Writer{"writeb", 4, 'B', 'b'}};

std::string writeProgram(const Writer& w) {
  std::string p = "file .\\data.bin finf 0 16 1000000 ";
  auto set = [&](std::size_t at, char value) {
    const char* hex = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(value);
    p += "tr UL " + std::to_string(at) + " " + hex[byte >> 4] + hex[byte & 15] + " ";
  };
  for (std::size_t k = 0; k < 4; ++k) set(w.own + k, w.ownValue);
  for (std::size_t k = 8; k < 16; ++k) set(k, w.sharedValue);
  return p + "oacc";
}

std::string readProgram() {
  std::string p = "file .\\data.bin finf 0 16 1 ";
  for (int k = 0; k < 150; ++k) p += "oacc ";
  return p;
}

std::string before() {
  std::string s(kBlock * kBlocks, '\0');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('0' + i % 37);
  return s;
}

class TwoSessionsCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeOneItemMenus(folder, "writea", false);
    for (const Writer& w : kWriters) folder.write("def/avt5" + std::string(w.program) + ".def", writeProgram(w));
    folder.write("def/avt5read.def", readProgram());
  }

  // Starts a run whose output goes to outputs/NAME.txt.
  pid_t start(const std::string& program) {
    std::vector<std::string> args = {KIRIMINE_CLI, "--dir", folder.path().string(), "--no-gate", "run", program};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (outputs.path() / (program + ".txt")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, KIRIMINE_CLI, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  static int exitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  testing::ScratchFolder folder;
  testing::ScratchFolder outputs;
};

TEST_F(TwoSessionsCliTest, EachBlockHoldsOneWritersChangeAndEveryReportedChangeLanded) {
  const std::string old = before();
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    folder.write("data.bin", old);
    const pid_t a = start("writea"), reader = start("read"), b = start("writeb");
    ASSERT_TRUE(a > 0 && b > 0 && reader > 0);
    const int statusOf[2] = {exitStatus(a), exitStatus(b)};
    EXPECT_EQ(exitStatus(reader), 0);

    bool landed[2];
    for (std::size_t k = 0; k < kWriters.size(); ++k) {
      const std::string out = outputs.read(std::string(kWriters[k].program) + ".txt");
      landed[k] = out.find("result: 0\n") != std::string::npos;
      // A refused run fails: result 1 and a non-zero exit.
      EXPECT_TRUE(landed[k] ? statusOf[k] == 0 : out.find("result: 1\n") != std::string::npos && statusOf[k] == 1)
          << out;
    }
    EXPECT_TRUE(landed[0] || landed[1]);
    const std::string read = outputs.read("read.txt");
    EXPECT_EQ(read.find("interrupted"), std::string::npos) << read;

    const std::string data = folder.read("data.bin");
    ASSERT_EQ(data.size(), old.size());
    std::size_t wrongOwn[2] = {0, 0}, sharedOf[3] = {0, 0, 0}, torn = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
      const std::size_t at = i * kBlock;
      for (std::size_t k = 0; k < kWriters.size(); ++k) {
        const std::size_t own = at + kWriters[k].own;
        const std::string expected = landed[k] ? std::string(4, kWriters[k].ownValue) : old.substr(own, 4);
        if (data.compare(own, 4, expected) != 0) ++wrongOwn[k];
      }
      const std::string shared = data.substr(at + 8, 8);
      if (shared == std::string(8, kWriters[0].sharedValue)) ++sharedOf[0];
      else if (shared == std::string(8, kWriters[1].sharedValue)) ++sharedOf[1];
      else if (shared == old.substr(at + 8, 8)) ++sharedOf[2];
      else ++torn;
    }
    EXPECT_EQ(wrongOwn[0], 0u);
    EXPECT_EQ(wrongOwn[1], 0u);
    EXPECT_EQ(torn, 0u);
    // One writer's shared bytes in every block: the last of those that landed.
    const std::size_t whole = std::max({sharedOf[0], sharedOf[1], sharedOf[2]});
    EXPECT_EQ(whole, kBlocks) << sharedOf[0] << " a, " << sharedOf[1] << " b, " << sharedOf[2] << " old";
    for (std::size_t k = 0; k < kWriters.size(); ++k) {
      if (sharedOf[k] == kBlocks) {
        EXPECT_TRUE(landed[k]);
      }
    }
    for (int choice = 0; choice < 10; ++choice) {
      const std::string side = choice == 0 ? "data.bin.kmj" : "data.bin." + std::to_string(choice) + ".kmj";
      EXPECT_FALSE(folder.exists(side)) << side;
    }
  }
}

}  // namespace
}  // namespace kirimine
