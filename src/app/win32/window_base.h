// A window of the program's own class: the base owns the window procedure and
// hands every message to the virtual onMessage of the object, which passes
// what it does not handle to handleDefault (the controls' notifications go to
// the controls themselves). Making one: the derived constructor calls
// createWindow() in its body, when its members exist; its destructor calls
// destroyWindow() first, so that no message reaches a half-destroyed object.
#pragma once

#include <windows.h>

#include <string>

namespace kirimine {

// Registers a window class of this program once; the class name is returned.
const wchar_t* registerWindowClass(const wchar_t* name, WNDPROC procedure);

class WindowBase {
 public:
  WindowBase() = default;
  virtual ~WindowBase();
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND hwnd() const { return hwnd_; }
  bool isVisible() const { return hwnd_ != nullptr && IsWindowVisible(hwnd_); }

 protected:
  // A hidden top-level window (or a child when parent is given).
  void createWindow(const wchar_t* className, DWORD style, DWORD extendedStyle, const std::wstring& caption,
                    int left, int top, int width, int height, HWND parent = nullptr);
  void destroyWindow();

  virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleDefault(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

}  // namespace kirimine
