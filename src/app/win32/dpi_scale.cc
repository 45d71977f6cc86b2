/*
 * Finds a window's DPI, preferring the per-window value and falling back to the screen's, and
 * scales design pixels by it.
 */
#include "app/win32/dpi_scale.h"

namespace kirimine {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up at run time: Windows before 10 has no GetDpiForWindow.
GetDpiForWindowFunction getDpiForWindow() {
  // Looked up once; null where user32 lacks the function.
  static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return function;
}

int screenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

int dpiOf(HWND window) {
  int dpi = 0;
  if (window != nullptr && getDpiForWindow() != nullptr) dpi = static_cast<int>(getDpiForWindow()(window));
  // A zero from either source falls further back, ending at 96.
  if (dpi <= 0) dpi = screenDpi();
  return dpi > 0 ? dpi : kDesignDpi;
}

// MulDiv rounds to nearest: 75 at 120 DPI is 93.75, giving 94.
int scaled(int designPixels, int dpi) { return MulDiv(designPixels, dpi, kDesignDpi); }

}  // namespace kirimine
