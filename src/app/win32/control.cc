/*
 * Ties each child window to its Control object through a window property, so a parent can find the
 * object from a handle and hand it WM_COMMAND and colour messages. create makes the window at
 * design pixels, and adopt then stores the property and calls place, which rescales position and
 * size and sets the font for the window's DPI. The destructor destroys only a window that still
 * carries this object's property.
 */
#include "app/win32/control.h"

namespace kirimine {
namespace {

// Name of the property under which each control's window stores its object pointer.
constexpr wchar_t kControlProperty[] = L"kirimine.control";

}  // namespace

Control::~Control() {
  // The parent's destruction may have taken the window already; a handle
  // that another window took since is not ours to destroy.
  if (hwnd_ != nullptr && IsWindow(hwnd_) && of(hwnd_) == this) {
    RemovePropW(hwnd_, kControlProperty);
    DestroyWindow(hwnd_);
  }
}

Control* Control::of(HWND window) {
  // A window without the property gives null from GetPropW, so it counts as no control.
  return window != nullptr ? static_cast<Control*>(GetPropW(window, kControlProperty)) : nullptr;
}

bool Control::routeNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A child's notifications carry its handle in lParam.
  Control* control = of(reinterpret_cast<HWND>(lParam));
  if (control == nullptr) return false;
  switch (message) {
    case WM_COMMAND:
      // Only the notification code is passed on; the control id is not used.
      control->onCommand(HIWORD(wParam));
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The device context comes in wParam, and the brush returned paints the background.
      result = reinterpret_cast<LRESULT>(control->colours(reinterpret_cast<HDC>(wParam)));
      return true;
    default:
      return false;
  }
}

void Control::create(HWND parent, const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                     const std::wstring& text) {
  HWND made = CreateWindowExW(extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                              design_.left, design_.top, design_.width, design_.height, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  // A failed creation leaves a null handle and nothing else happens.
  adopt(made);
}

void Control::adopt(HWND window) {
  hwnd_ = window;
  if (hwnd_ == nullptr) return;
  SetPropW(hwnd_, kControlProperty, this);
  place(dpiOf(hwnd_));
}

std::wstring Control::text() const {
  int n = GetWindowTextLengthW(hwnd_);
  // One extra character for the terminator GetWindowTextW writes; resizing to the returned count
  // drops it, and an empty text gives an empty string.
  std::wstring out(static_cast<std::size_t>(n) + 1, L'\0');
  n = GetWindowTextW(hwnd_, out.data(), n + 1);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

void Control::setText(const std::wstring& text) { SetWindowTextW(hwnd_, text.c_str()); }

void Control::place(int dpi) {
  // dpi_ is kept even without a window, so later font lookups use the last DPI placed.
  dpi_ = dpi;
  if (hwnd_ == nullptr) return;
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.at(dpi)), TRUE);
  SetWindowPos(hwnd_, nullptr, scaled(design_.left, dpi), scaled(design_.top, dpi), scaled(design_.width, dpi),
               scaled(design_.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH Control::colours(HDC dc) {
  if (colour_ != CLR_INVALID) SetTextColor(dc, colour_);
  // Controls that do not override this paint on the button face colour.
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace kirimine
