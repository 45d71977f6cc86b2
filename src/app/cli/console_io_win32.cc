// The Windows console shows and takes text as UTF-16 whatever its code page
// is; a redirected stream gets the UTF-8 bytes as they are, with "\n" kept as it
// is, so that scripts read the same output as on Linux.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

#include "app/cli/console_io.h"
#include "app/cli/wide_input_win32.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

// Writes UTF-8 output to the console as wide text as it is written; a
// character cut between two writes waits for its remaining bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_ += static_cast<char>(c);
    sync();
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    sync();
    return n;
  }

  int sync() override {
    std::size_t whole = completeLength(pending_);
    std::wstring wide = wideFromUtf8(pending_.substr(0, whole));
    pending_.erase(0, whole);
    DWORD written = 0;
    return wide.empty() || WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)
               ? 0
               : -1;
  }

 private:
  // The length of text without a UTF-8 sequence cut at its end.
  static std::size_t completeLength(const std::string& text) {
    std::size_t lead = text.size();
    for (int back = 0; lead > 0 && back < 3 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80; ++back)
      --lead;
    if (lead == 0) return text.size();
    unsigned char c = static_cast<unsigned char>(text[lead - 1]);
    std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return text.size() - (lead - 1) < need ? lead - 1 : text.size();
  }

  HANDLE console_;
  std::string pending_;
};

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console gets a wide-text buffer; anything else binary bytes.
void prepare(std::ostream& stream, FILE* file, DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (!isConsole(handle)) {
    _setmode(_fileno(file), _O_BINARY);
    return;
  }
  // Never destroyed: the standard streams flush once more after every static
  // object is gone, and a buffer destroyed by then was written through freed
  // memory at every exit.
  stream.rdbuf(new ConsoleBuffer(handle));
}

// Typed lines come from the console as wide text.
void prepareInput() {
  HANDLE console = GetStdHandle(STD_INPUT_HANDLE);
  if (!isConsole(console)) {
    _setmode(_fileno(stdin), _O_BINARY);
    return;
  }
  // Never destroyed, as the output buffers are not.
  std::cin.rdbuf(new WideInputBuffer([console](std::wstring& piece) {
    wchar_t chunk[512];
    DWORD got = 0;
    if (!ReadConsoleW(console, chunk, 512, &got, nullptr) || got == 0) return false;
    piece.assign(chunk, got);
    return true;
  }));
}

}  // namespace

std::vector<std::string> commandLineArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide != nullptr && i < count; ++i) args.push_back(utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

void prepareStandardStreams() {
  prepare(std::cout, stdout, STD_OUTPUT_HANDLE);
  prepare(std::cerr, stderr, STD_ERROR_HANDLE);
  prepareInput();
}

bool standardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

std::string absoluteFolder(const std::string& folder) {
  std::wstring given = wideFromUtf8(folder);
  DWORD n = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(given.c_str(), n, full.data(), nullptr);
  full.resize(n);
  DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return {};
  return utf8FromWide(full);
}

// The console's own events: key presses other than Enter (and the key
// releases, focus and size events) are let go of unread by the program.
bool enterPressedWithin(int milliseconds) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (WaitForSingleObject(in, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0) return false;
  INPUT_RECORD records[16];
  DWORD got = 0;
  if (!ReadConsoleInputW(in, records, 16, &got)) return true;
  for (DWORD i = 0; i < got; ++i) {
    const INPUT_RECORD& r = records[i];
    if (r.EventType == KEY_EVENT && r.Event.KeyEvent.bKeyDown && r.Event.KeyEvent.wVirtualKeyCode == VK_RETURN)
      return true;
  }
  return false;
}

}  // namespace kirimine
