// kirimine.exe: the desktop data change program.
//   kirimine [FOLDER]                         the window, in FOLDER (default: here)
//   kirimine --screenshot FILE.png [FOLDER]   a picture of the window after start-up
//   kirimine --help | --version
#include <windows.h>
#include <shellapi.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/desktop.h"
#include "app/win32/message_loop.h"
#include "app/win32/window_image.h"
#include "platform/cp932.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace {

constexpr char kUsage[] =
    "usage: kirimine [FOLDER]\n"
    "       kirimine --screenshot FILE.png [FOLDER]\n"
    "       kirimine --help | --version\n";

struct Options {
  std::wstring folder = L".";
  std::wstring screenshot;
  bool ok = true;
};

std::vector<std::wstring> commandLineArguments() {
  int count = 0;
  wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args;
  for (int i = 1; list != nullptr && i < count; ++i) args.emplace_back(list[i]);
  LocalFree(list);
  return args;
}

Options parse(std::vector<std::wstring> args) {
  Options options;
  if (!args.empty() && args.front() == L"--screenshot") {
    if (args.size() < 2) options.ok = false;
    else options.screenshot = args[1];
    args.erase(args.begin(), args.begin() + std::min<std::size_t>(2, args.size()));
  }
  if (args.size() > 1 || (!args.empty() && args.front().starts_with(L"-"))) options.ok = false;
  if (!args.empty()) options.folder = args.front();
  return options;
}

// A program started from a command prompt or a script tells its problems
// there; one started from the desktop has no such place and shows a box.
void report(const std::string& utf8) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) {
    MessageBoxW(nullptr, kirimine::wideFromUtf8(utf8).c_str(),
                kirimine::wideFromCp932(kirimine::msg::kMessageTitle).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  std::cerr << utf8 << std::flush;
}

// A window program has no console of its own: an answer goes to the output a
// script gave it, else to the console of the command prompt it was typed
// at, else into a box (started from Explorer or a shortcut).
void answer(const std::string& utf8) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) {
    std::cout << utf8 << std::flush;
    return;
  }
  std::wstring text = kirimine::wideFromUtf8(utf8);
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD written = 0;
    if (console != INVALID_HANDLE_VALUE) {
      WriteConsoleW(console, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
      CloseHandle(console);
    }
    FreeConsole();
    return;
  }
  MessageBoxW(nullptr, text.c_str(), kirimine::wideFromCp932(kirimine::msg::kCaption).c_str(), MB_OK | MB_ICONINFORMATION);
}

// --help and --version answer before anything else, wherever they stand.
bool answeredWithoutWindow(const std::vector<std::wstring>& args) {
  for (const std::wstring& word : args) {
    if (word == L"--help") answer(kUsage);
    else if (word == L"--version") answer(std::string("kirimine ") + KIRIMINE_VERSION + "\n");
    else continue;
    return true;
  }
  return false;
}

// Started from the desktop, the program has no place but a box to say this.
void showFolderMissing(const std::wstring& folder) {
  using namespace kirimine;
  std::wstring text = wideFromCp932(msg::kFolderMissingBefore) + folder + wideFromCp932(msg::kFolderMissingAfter);
  MessageBoxW(nullptr, text.c_str(), wideFromCp932(msg::kMessageTitle).c_str(), MB_OK | MB_ICONERROR);
}

// The folder as a full path (UTF-8); empty when it is no folder.
std::string gameFolder(const std::wstring& given) {
  DWORD n = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  full.resize(GetFullPathNameW(given.c_str(), n, full.data(), nullptr));
  DWORD attributes = GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return kirimine::utf8FromWide(full);
}

// A picture is taken with nobody at the screen: messages go to standard
// error instead of boxes that would wait for a click.
class ErrorStreamSink : public kirimine::MessageSink {
 public:
  void show(const kirimine::Bytes& text) override { report("message: " + kirimine::cp932ToUtf8(text) + "\n"); }
};

}  // namespace

int main() {
  std::vector<std::wstring> args = commandLineArguments();
  if (answeredWithoutWindow(args)) return 0;
  Options options = parse(args);
  if (!options.ok) {
    report(kUsage);
    return 2;
  }
  std::string folder = gameFolder(options.folder);
  if (folder.empty()) {
    // A picture is taken with nobody at the screen to close a box.
    if (options.screenshot.empty()) showFolderMissing(options.folder);
    else report("kirimine: folder not found: " + kirimine::utf8FromWide(options.folder) + "\n");
    return 1;
  }

  ErrorStreamSink errorStream;
  bool picture = !options.screenshot.empty();
  auto desktop = std::make_unique<kirimine::Desktop>(folder, picture ? &errorStream : nullptr);
  kirimine::TForm1& window = desktop->form1();
  int status = 0;
  window.onClosed = [] { PostQuitMessage(0); };
  if (picture) {
    // Nobody is at the screen to choose a game folder, and a picture is no
    // use of one to remember.
    window.session().gameFolders = nullptr;
    window.onStartedUp = [&] {
      if (!kirimine::saveWindowImage(window.hwnd(), options.screenshot)) {
        report("kirimine: cannot write " + kirimine::utf8FromWide(options.screenshot) + "\n");
        status = 1;
      }
      window.close();
    };
  }
  window.show();
  int loop = kirimine::runMessageLoop(window.hwnd());
  return picture ? status : loop;
}
