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
int runDesktop(const std::wstring& args) {
  std::wstring line = inQuotes(programPath()) + L" " + args;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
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
