#include "app/win32/window_image.h"

#include "app/win32/png_file.h"

namespace kirimine {
namespace {

// The client area as the window draws it, over the picture taken from the
// screen: the controls come out whole even when the screen has not shown
// them yet.
bool copyClientArea(HWND window, HDC picture, const RECT& frame) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  HDC drawn = GetDC(window);
  bool copied = BitBlt(picture, origin.x - frame.left, origin.y - frame.top, client.right, client.bottom, drawn, 0, 0,
                       SRCCOPY);
  ReleaseDC(window, drawn);
  return copied;
}

}  // namespace

HBITMAP captureWindow(HWND window) {
  RECT frame{};
  if (!GetWindowRect(window, &frame)) return nullptr;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ before = SelectObject(memory, bitmap);
  // The frame as the screen shows it: the title bar is the window manager's
  // where one draws it.
  bool drawn = BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY) &&
               copyClientArea(window, memory, frame);
  SelectObject(memory, before);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!drawn) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

bool saveWindowImage(HWND window, const std::wstring& pngFile) {
  HBITMAP bitmap = captureWindow(window);
  if (bitmap == nullptr) return false;
  bool written = writePng(bitmap, pngFile);
  DeleteObject(bitmap);
  return written;
}

}  // namespace kirimine
