// The Windows process services against the demo game, started as a child
// process from a copy of it under a name of its own, so that tests running
// side by side each find their own game by name.
#include "platform/win32/win32_process_service.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cp932.h"
#include "procmem/process_table.h"
#include "procmem/readable_pages.h"
#include "support/test_app.h"
#include "support/windows_demo_game.h"

namespace kirimine::testing {
namespace {

constexpr std::uint32_t kPersons = 0x10001000;
constexpr std::uint32_t kReadOnlyPage = 0x1001F000;
constexpr std::uint32_t kNoAccessPage = 0x10000000;
constexpr std::uint32_t kCodePage = 0x10030000;

constexpr char kRecords[] =
    "person 織田信長 48 95 1 12000\n"
    "person 豊臣秀吉 45 90 1 8000\n"
    "castle 清洲城 1 3000 5000\n";

class Win32ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("records.txt", kRecords);
    game = start(name);
    ASSERT_TRUE(game->ready());
  }
  std::unique_ptr<WindowsDemoGame> start(const std::string& exeName) {
    return std::make_unique<WindowsDemoGame>(folder.path() / std::filesystem::u8path(exeName),
                                             folder.path() / "records.txt");
  }
  ProcessEntry entryOf(std::uint32_t id) {
    std::vector<ProcessEntry> list;
    EXPECT_TRUE(service.listProcesses(list));
    auto it = std::find_if(list.begin(), list.end(), [&](const ProcessEntry& p) { return p.id == id; });
    return it == list.end() ? ProcessEntry{} : *it;
  }
  std::string read(int handle, std::uint32_t address, std::size_t n) {
    std::string bytes(n, '\0');
    return service.readMemory(handle, address, bytes.data(), n) ? bytes : "<failed>";
  }

  ScratchFolder folder;
  std::string name = uniqueGameName("KDWP");
  std::unique_ptr<WindowsDemoGame> game;
  Win32ProcessService service;
};

TEST_F(Win32ProcessTest, ListIsInAscendingOrderAndShowsTheExeName) {
  std::vector<ProcessEntry> list;
  ASSERT_TRUE(service.listProcesses(list));
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto& a, auto& b) { return a.id < b.id; }));
  ProcessEntry entry = entryOf(game->id());
  EXPECT_EQ(exeFileNameOf(entry.path), name);
  EXPECT_NE(entry.startTime, 0u);
}

// Names are compared as Shift-JIS: a name with no Shift-JIS form could equal
// no name a program gives, so its process is not listed.
TEST_F(Win32ProcessTest, ExeNameIsListedInShiftJisOrNotAtAll) {
  struct Case {
    std::string exeName;  // UTF-8
    bool listed;
  };
  const Case cases[] = {{uniqueGameName("霧峰"), true}, {uniqueGameName("Kdwpé"), false}};
  for (const Case& c : cases) {
    std::unique_ptr<WindowsDemoGame> other = start(c.exeName);
    ASSERT_TRUE(other->ready()) << c.exeName;
    ProcessEntry entry = entryOf(other->id());
    EXPECT_EQ(entry.id != 0, c.listed) << c.exeName;
    if (c.listed) {
      EXPECT_EQ(exeFileNameOf(entry.path), utf8ToCp932(c.exeName));
    }
  }
}

TEST_F(Win32ProcessTest, ReadsSucceedOnlyWhenEveryByteIsCopied) {
  int handle = service.openMemory(game->id());
  ASSERT_GE(handle, 0);
  EXPECT_EQ(read(handle, kPersons, 8), "KRMNPERS");
  EXPECT_EQ(read(handle, kNoAccessPage, 1), "<failed>");
  EXPECT_EQ(read(handle, kPersons + 8 * 4096 - 2, 4), "<failed>");  // runs into a page without access
  EXPECT_EQ(read(handle, 0xFFFFFFFF, 2), "<failed>");
  EXPECT_EQ(read(handle, kReadOnlyPage, 8), "kirimine");
  EXPECT_TRUE(service.closeMemory(handle));
}

// As a debugger's writes: data the game may write and its code, never its
// read-only data or pages without access.
TEST_F(Win32ProcessTest, WritesReachWritableAndCodePagesButNotReadOnlyDataOrPagesWithoutAccess) {
  int handle = service.openMemory(game->id());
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

TEST_F(Win32ProcessTest, NoticesWhenTheGameHasGone) {
  ProcessEntry entry = entryOf(game->id());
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

// The system's map of the game says of every page what a one-byte read says:
// Wine's first areas, the game's areas and the pages between them, and the
// 32-bit space's last pages.
TEST_F(Win32ProcessTest, MapAgreesWithReadsPageForPage) {
  int handle = service.openMemory(game->id());
  ASSERT_GE(handle, 0);
  for (auto [first, last] : {std::pair<std::int64_t, std::int64_t>{0, 0x400}, {0xFFF0, 0x10040}, {0xFFF00, 0xFFFFF}}) {
    std::vector<PageSpan> spans;
    ASSERT_TRUE(readablePageSpans(service, handle, first, last, 1000, spans));
    std::vector<std::pair<std::int64_t, std::int64_t>> fromMap, fromReads;
    for (const PageSpan& s : spans) fromMap.emplace_back(s.first, s.end);
    for (std::int64_t p = first; p <= last; ++p) {
      std::uint8_t byte = 0;
      if (!service.readMemory(handle, static_cast<std::uint32_t>(p * 4096), &byte, 1)) continue;
      if (!fromReads.empty() && fromReads.back().second == p) ++fromReads.back().second;
      else fromReads.emplace_back(p, p + 1);
    }
    EXPECT_EQ(fromMap, fromReads) << first;
    if (first == 0xFFF0) {
      EXPECT_TRUE(std::find(fromMap.begin(), fromMap.end(), std::pair<std::int64_t, std::int64_t>{0x10001, 0x10009}) !=
                  fromMap.end());
    }
  }
}

// The application object finds the game by the file name of its executable
// and reads its memory through the native services.
TEST_F(Win32ProcessTest, ApplicationFindsTheGameByItsExeNameAndReadsItsRecords) {
  TestApp t;
  t.app->setTargetExeName(utf8ToCp932(name));
  ASSERT_EQ(t.app->readBlock(kPersons, 8), 0);
  EXPECT_EQ(std::string(t.app->transferBuffer.begin(), t.app->transferBuffer.begin() + 8), "KRMNPERS");
  game->stop();
  EXPECT_EQ(t.app->readBlock(kPersons, 8), 1);
  EXPECT_EQ(t.takeMessages(), std::vector<Bytes>{"target exe not found"});
}

}  // namespace
}  // namespace kirimine::testing
