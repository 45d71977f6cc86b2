// Design sizes are pixels of a 96-DPI screen; a window on a denser screen
// scales them by the DPI of the monitor it stands on (the program is
// per-monitor DPI aware through its manifest).
#pragma once

#include <windows.h>

namespace kirimine {

inline constexpr int kDesignDpi = 96;

// A control's place and size in design pixels.
struct DesignRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The DPI of the window's monitor; 96 where the system cannot tell.
int dpiOf(HWND window);

int scaled(int designPixels, int dpi);

}  // namespace kirimine
