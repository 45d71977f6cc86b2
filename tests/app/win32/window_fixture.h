// A desktop program over a fixture game folder, the user's actions sent to
// its windows as messages, and a closer for the modal windows a test opens.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/win32/desktop.h"
#include "support/desktop_fixture.h"

namespace kirimine::testing {

class WindowTest : public DesktopFixture<Desktop> {
 protected:
  // As the shared fixture's, and the main window was made.
  void createDesktop(bool modal = false);
  // Shows the main window and waits until its show handler has finished.
  void start(bool modal = false);
};

// Dispatches the waiting messages of the thread (with the main window's
// dialog keys) until `done` holds, at most a bounded number of rounds.
bool dispatchUntil(const std::function<bool()>& done, HWND dialogWindow = nullptr);

// A click as the mouse makes it: the control takes it and tells its parent.
void click(HWND control);
// Typing: one WM_CHAR per character, to the control that has the focus.
void type(HWND control, const std::wstring& text);
std::wstring textOf(HWND window);
// The Unicode text on the clipboard; empty when there is none.
std::wstring clipboardText();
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
