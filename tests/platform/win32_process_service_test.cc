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
#include "support/test_app.h"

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

// A name no other test uses at the same time (UTF-8).
std::string uniqueGameName(const std::string& stem) {
  static int counter = 0;
  return stem + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter) + ".EXE";
}

// kirimine-demo-game.exe copied to `exe` and run there, its standard input
// and output through pipes.
class WindowsDemoGame {
 public:
  WindowsDemoGame(const std::filesystem::path& exe, const std::filesystem::path& records) {
    std::error_code failed;
    std::filesystem::copy_file(std::filesystem::u8path(KIRIMINE_DEMO_GAME), exe, failed);
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE gameIn = nullptr, gameOut = nullptr;
    if (failed || !CreatePipe(&gameIn, &toGame_, &inherited, 0)) return;
    if (!CreatePipe(&fromGame_, &gameOut, &inherited, 0)) {
      CloseHandle(gameIn);
      return;
    }
    SetHandleInformation(toGame_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromGame_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = gameIn;
    start.hStdOutput = gameOut;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + exe.wstring() + L"\" \"" + records.wstring() + L"\"";
    bool spawned = CreateProcessW(exe.wstring().c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &start, &info_) != 0;
    CloseHandle(gameIn);
    CloseHandle(gameOut);
    if (!spawned) info_ = {};
    ready_ = spawned && readUntil("\n").rfind("ready ", 0) == 0;
  }
  ~WindowsDemoGame() { stop(); }
  WindowsDemoGame(const WindowsDemoGame&) = delete;
  WindowsDemoGame& operator=(const WindowsDemoGame&) = delete;

  bool ready() const { return ready_; }
  std::uint32_t id() const { return info_.dwProcessId; }

  // What the game prints about its records now, up to and with "end".
  std::string records() {
    DWORD put = 0;
    if (!WriteFile(toGame_, "\n", 1, &put, nullptr) || put != 1) return {};
    return readUntil("end\n");
  }

  // Ends the game and waits for it.
  void stop() {
    closeIfOpen(toGame_);
    closeIfOpen(fromGame_);
    if (info_.hProcess != nullptr) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, INFINITE);
    }
    closeIfOpen(info_.hProcess);
    closeIfOpen(info_.hThread);
  }

 private:
  static void closeIfOpen(HANDLE& h) {
    if (h != nullptr) CloseHandle(h);
    h = nullptr;
  }

  // Reads until the text ends with `mark`; gives up after 10 s of silence.
  std::string readUntil(const std::string& mark) {
    std::string text;
    int quietSteps = 0;
    while (text.size() < mark.size() || text.compare(text.size() - mark.size(), mark.size(), mark) != 0) {
      DWORD waiting = 0;
      if (!PeekNamedPipe(fromGame_, nullptr, 0, nullptr, &waiting, nullptr)) break;
      if (waiting == 0) {
        if (++quietSteps > 1000) break;
        Sleep(10);
        continue;
      }
      quietSteps = 0;
      char c;
      DWORD got = 0;
      if (!ReadFile(fromGame_, &c, 1, &got, nullptr) || got != 1) break;
      text += c;
    }
    return text;
  }

  PROCESS_INFORMATION info_{};
  HANDLE toGame_ = nullptr;
  HANDLE fromGame_ = nullptr;
  bool ready_ = false;
};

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
