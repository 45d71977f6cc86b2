// kirimine.exe itself: a picture of the window after start-up, and the
// command lines it refuses.
#include <filesystem>

#include "png_check.h"
#include "window_fixture.h"

namespace kirimine::testing {
namespace {

std::wstring programPath() {
  wchar_t tests[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, tests, MAX_PATH);
  return (std::filesystem::path(tests).parent_path() / KIRIMINE_WINDOW_PROGRAM_FROM_TESTS).lexically_normal().wstring();
}

std::wstring inQuotes(const std::wstring& s) { return L"\"" + s + L"\""; }

// The exit code of kirimine.exe with these arguments; -1 when it did not end.
// With `output`, its standard output goes to that file, as a script's would.
int runDesktop(const std::wstring& args, const std::wstring& output = {}) {
  std::wstring line = inQuotes(programPath()) + L" " + args;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  HANDLE out = INVALID_HANDLE_VALUE;
  if (!output.empty()) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return -1;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
  }
  PROCESS_INFORMATION process{};
  BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, out != INVALID_HANDLE_VALUE, 0, nullptr,
                                nullptr, &startup, &process);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (!started) return -1;
  // A guard against a program that never ends, not a time limit.
  DWORD waited = WaitForSingleObject(process.hProcess, 120000);
  DWORD code = static_cast<DWORD>(-1);
  if (waited == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  else TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

TEST_F(WindowTest, ScreenshotIsTheWindowAfterStartUp) {
  GameLists lists;
  lists.sinf = "0 0 250 300 3 1\n1 0 200 250 5 0\n";
  writeGame(lists);
  std::wstring png = (folder.path() / L"shot.png").wstring();
  ASSERT_EQ(runDesktop(L"--screenshot " + inQuotes(png) + L" " + inQuotes(folder.path().wstring())), 0);
  PngSummary picture = summarisePng(png);
  ASSERT_TRUE(picture.read);
  // The window as the layout sized it, frame included.
  EXPECT_EQ(picture.width, 300u);
  EXPECT_EQ(picture.height, 250u);
  // Not an empty surface: the frame, the controls and their texts.
  EXPECT_GE(picture.colours, 4u);
  EXPECT_TRUE(folder.exists("menutxt/menu0.txt"));  // start-up ran
}

TEST_F(WindowTest, ProgramRefusesAMissingFolderAndUnknownOptions) {
  std::wstring png = (folder.path() / L"x.png").wstring();
  EXPECT_EQ(runDesktop(L"--screenshot " + inQuotes(png) + L" " + inQuotes((folder.path() / L"none").wstring())), 1);
  EXPECT_EQ(runDesktop(L"--nonsense"), 2);
  EXPECT_EQ(runDesktop(L"--screenshot"), 2);
  EXPECT_FALSE(folder.exists("x.png"));
}

// Run from a script, --help and --version answer on its output and open no
// window, wherever they stand on the line.
TEST_F(WindowTest, ProgramAnswersHelpAndVersionOnItsOutput) {
  const std::wstring answerFile = (folder.path() / L"answer.txt").wstring();
  struct Case {
    const wchar_t* args;
    const char* begins;
  };
  for (const Case& c : {Case{L"--help", "usage: kirimine [FOLDER]"}, Case{L"--version", "kirimine 1."},
                        Case{L"somewhere --help", "usage: kirimine [FOLDER]"}}) {
    ASSERT_EQ(runDesktop(c.args, answerFile), 0) << c.args;
    std::string text = folder.read("answer.txt");
    EXPECT_EQ(text.rfind(c.begins, 0), 0u) << text;
  }
  EXPECT_NE(folder.read("answer.txt").find("--help | --version"), std::string::npos);
}

// The icon Explorer shows for the program and its window shows.
TEST(DesktopProgram, CarriesItsIcon) {
  HMODULE program = LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  HICON icon = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr);
  if (icon != nullptr) DestroyIcon(icon);
  FreeLibrary(program);
}

}  // namespace
}  // namespace kirimine::testing
