/*
 * Binds a window to a C++ object: createWindow passes this through CreateWindowExW, and procedure
 * stores it in the window's user data at WM_NCCREATE and hands later messages to the virtual
 * onMessage. The default onMessage tries the controls' notification routing and then
 * DefWindowProcW. Clearing hwnd_ and the user data together, in destroyWindow or at WM_NCDESTROY,
 * stops messages from reaching the object.
 */
#include "app/win32/window_base.h"

#include <exception>

#include "app/win32/control.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

// The icon's id in kirimine.rc.
constexpr int kProgramIconId = 1;

constexpr wchar_t kWindowClass[] = L"KirimineWindow";

// A C++ exception must not cross the system's code that called the window
// procedure; one that no handler caught is shown, and the handler is abandoned.
void showEscapedException(HWND window, const char* what) {
  MessageBoxW(window, wideFromUtf8(what).c_str(), wideFromCp932(msg::kMessageTitle).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

const wchar_t* registerWindowClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // A class already registered under this name is returned as it is, and the procedure given is
  // then not used.
  if (GetClassInfoExW(instance, name, &known)) return name;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The program's icon (kirimine.rc); none in a program without it.
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId));
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
  return name;
}

WindowBase::~WindowBase() { destroyWindow(); }

void WindowBase::createWindow(const wchar_t* className, DWORD style, DWORD extendedStyle, const std::wstring& caption,
                              int left, int top, int width, int height, HWND parent) {
  // A null class name falls back to kWindowClass.
  const wchar_t* name = registerWindowClass(className != nullptr ? className : kWindowClass, procedure);
  // this arrives as lpCreateParams at WM_NCCREATE, so hwnd_ is set before CreateWindowExW returns.
  CreateWindowExW(extendedStyle, name, caption.c_str(), style, left, top, width, height, parent, nullptr,
                  GetModuleHandleW(nullptr), this);
}

void WindowBase::destroyWindow() {
  if (hwnd_ == nullptr) return;
  HWND window = hwnd_;
  // Both are cleared before DestroyWindow, so the WM_DESTROY and WM_NCDESTROY it sends get the
  // default handling rather than a derived onMessage of a half-destroyed object; a second call
  // returns at once.
  hwnd_ = nullptr;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

LRESULT WindowBase::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return handleDefault(message, wParam, lParam);
}

LRESULT WindowBase::handleDefault(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (Control::routeNotification(message, wParam, lParam, result)) return result;
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE, or after the user data is cleared, find no object and get
  // the default handling.
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Destroyed with its parent: the object lives on without a window.
    self->hwnd_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return self->onMessage(message, wParam, lParam);
  } catch (const std::exception& e) {
    showEscapedException(window, e.what());
  } catch (...) {
    showEscapedException(window, "unknown error");
  }
  // A message whose handler threw is answered with zero.
  return 0;
}

}  // namespace kirimine
