// kirimine-demo-game.exe as a child process of a Windows test: copied to a
// name of its own and run there, so that tests running side by side each
// find their own game by name. The including program defines
// KIRIMINE_DEMO_GAME, the path of the built game.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kirimine::testing {

// A name no other test uses at the same time (UTF-8).
inline std::string uniqueGameName(const std::string& stem) {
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
  std::string records() { return recordsAfter("\n"); }

  // Sends a line as typed (its line end included), such as "set 10001024
  // 13000", and gives back the records the game prints after it.
  std::string recordsAfter(const std::string& line) {
    DWORD put = 0;
    if (!WriteFile(toGame_, line.data(), static_cast<DWORD>(line.size()), &put, nullptr) || put != line.size())
      return {};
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

}  // namespace kirimine::testing
