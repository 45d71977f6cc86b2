#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "demo_system.h"

namespace demo {
namespace {

DWORD protectionOf(Access access) {
  switch (access) {
    case Access::readWrite: return PAGE_READWRITE;
    case Access::readOnly: return PAGE_READONLY;
    case Access::readExecute: return PAGE_EXECUTE_READ;
    case Access::none: break;
  }
  return PAGE_NOACCESS;
}

constexpr UINT kShiftJis = 932;

std::string convert(const std::string& text, UINT from, UINT to) {
  if (text.empty()) return text;
  DWORD strict = from == CP_UTF8 || from == kShiftJis ? MB_ERR_INVALID_CHARS : 0;
  int n = MultiByteToWideChar(from, strict, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return "?";
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(from, strict, text.data(), static_cast<int>(text.size()), wide.data(), n);
  BOOL lost = FALSE;
  BOOL* lostOut = to == CP_UTF8 ? nullptr : &lost;
  int m = WideCharToMultiByte(to, 0, wide.data(), n, nullptr, 0, nullptr, lostOut);
  std::string out(static_cast<std::size_t>(m), '\0');
  WideCharToMultiByte(to, 0, wide.data(), n, out.data(), m, nullptr, lostOut);
  return m <= 0 || lost ? "?" : out;
}

}  // namespace

// Reserved and committed at once: the access is given page by page after.
std::uint8_t* mapFixed(std::uintptr_t at, std::size_t bytes, Access access) {
  void* p = VirtualAlloc(reinterpret_cast<void*>(at), bytes, MEM_RESERVE | MEM_COMMIT, protectionOf(access));
  return p == reinterpret_cast<void*>(at) ? static_cast<std::uint8_t*>(p) : nullptr;
}

bool setAccess(std::uint8_t* at, std::size_t bytes, Access access) {
  DWORD before = 0;
  return VirtualProtect(at, bytes, protectionOf(access), &before) != 0;
}

// The file's view stays for the life of the game.
bool mapImage(const std::string& file) {
  HANDLE f = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  HANDLE mapping = CreateFileMappingA(f, nullptr, PAGE_READONLY, 0, 0, nullptr);
  CloseHandle(f);
  if (mapping == nullptr) return false;
  bool mapped = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) != nullptr;
  CloseHandle(mapping);
  return mapped;
}

std::string toShiftJis(const std::string& utf8) { return convert(utf8, CP_UTF8, kShiftJis); }
std::string fromShiftJis(const std::string& sjis) { return convert(sjis, kShiftJis, CP_UTF8); }

unsigned long processId() { return GetCurrentProcessId(); }

// Lines end in "\n" alone, as on every system.
void prepareInputAndOutput() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

// Windows has no signal to ask for the records: only lines do.
bool readInput(std::string& line, bool& printAsked) {
  printAsked = false;
  char buffer[256];
  DWORD got = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
  line.append(buffer, got);
  return true;
}

// The console takes wide text whatever its code page; bytes written to it
// would be read in that code page (932 on a Japanese system), not as UTF-8.
void writeOutput(const std::string& utf8) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(out, &mode) == 0) {
    WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    return;
  }
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  WriteConsoleW(out, wide.data(), static_cast<DWORD>(n), &written, nullptr);
}

void runAgainAs(const std::string&, int, char**) { std::cerr << "kirimine-demo-game: cannot run again here\n"; }

}  // namespace demo
