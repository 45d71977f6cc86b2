// A desktop program over a fixture game folder, the user's actions sent to
// its windows as messages, and a closer for the modal windows a test opens.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/desktop.h"
#include "support/game_folder_fakes.h"
#include "support/test_app.h"

namespace kirimine::testing {

// The five menu lists of a small game: a top menu with a program, a
// sub-menu and an item under construction; the sub-menu with three items.
struct GameLists {
  std::string cinf = "0 0 Top\n1 2 Sub\n";
  std::string ninf =
      "run 0 0 1 0 p1\n"
      "sub 0 1 0 1 x\n"
      "building 0 2 9 0 x\n"
      "s0 1 0 1 0 p2\n"
      "s1 1 1 1 0 p2\n"
      "s2 1 2 1 0 p2\n";
  std::string pinf = "1 p1 p2 p1 d d d d d d d d d\n";
  std::string sinf = "0 1 300 400 3 1\n1 0 200 250 5 0\n";
  std::string einf = "0 start\n0 end\n";
};

// A sink that records, and can act while a message is shown (in the middle
// of the run that shows it).
class HookedSink : public RecordingSink {
 public:
  void show(const Bytes& text) override {
    RecordingSink::show(text);
    if (onShow) onShow(text);
  }
  std::function<void(const Bytes&)> onShow;
};

class WindowTest : public ::testing::Test {
 protected:
  void writeGame(const GameLists& lists = {});
  void writeProgram(const std::string& name, const std::string& plainUtf8);
  // The desktop program with messages recorded (modal: real message boxes).
  void createDesktop(bool modal = false);
  // Shows the main window and waits until its show handler has finished.
  void start(bool modal = false);
  TForm1& form() { return desktop->form1(); }
  QP0& app() { return desktop->app(); }
  // The messages shown so far, as UTF-8, then forgets them.
  std::vector<std::string> messages();

  ScratchFolder folder;
  HookedSink sink;
  // The folder the window starts in; empty: the game folder above.
  std::filesystem::path startFolder;
  // The choice of a game folder, with a recording dialog and the program's
  // settings in memory, so that no test touches the player's own.
  RecordingFolderDialog folderDialog;
  MemorySettingsFiles settings;
  std::unique_ptr<GameFolderChoice> gameFolders;
  std::unique_ptr<Desktop> desktop;
};

// Dispatches the waiting messages of the thread (with the main window's
// dialog keys) until `done` holds, at most a bounded number of rounds.
bool dispatchUntil(const std::function<bool()>& done, HWND dialogWindow = nullptr);

// A click as the mouse makes it: the control takes it and tells its parent.
void click(HWND control);
// Typing: one WM_CHAR per character, to the control that has the focus.
void type(HWND control, const std::wstring& text);
std::wstring textOf(HWND window);
std::string utf8(const std::wstring& text);
// A window's place and size: on the screen for a top-level window, in its
// parent's client area for a child.
struct Box {
  int left, top, width, height;
  bool operator==(const Box&) const = default;
};
Box placeOf(HWND window);
void PrintTo(const Box& b, std::ostream* out);

// A visible window of the calling thread with that window class ("#32770" a
// dialog box, "#32768" a pop-up menu), or nullptr.
HWND visibleWindowOfThisThread(const wchar_t* windowClass);

// While it lives, every modal dialog (class #32770) that the thread opens is
// handed to `handle`; without it a message box is read and closed with OK.
class ModalCloser {
 public:
  explicit ModalCloser(std::function<void(HWND)> handle = {});
  ~ModalCloser();
  ModalCloser(const ModalCloser&) = delete;
  ModalCloser& operator=(const ModalCloser&) = delete;
  std::vector<std::string> messageTexts;

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);
  void closeOpenDialog();

  std::function<void(HWND)> handle_;
  UINT_PTR timer_ = 0;
  HWND handled_ = nullptr;
};

}  // namespace kirimine::testing
