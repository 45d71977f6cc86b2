/*
 * Keeps a canvas child window as large as both the frame's client area and the visible controls,
 * and drives the frame's scroll bars to move it. update runs fitOnce up to three times, because
 * setting a bar's range may show or hide that bar and so change the client area. fitting_ stops a
 * nested update, such as one from the WM_SIZE a new bar causes, from starting another fit. scroll
 * turns a bar request into a clamped position, then calls update, which moves the canvas to minus
 * that position.
 */
#include "app/win32/scroll_area.h"

#include <algorithm>

#include "app/win32/dpi_scale.h"

namespace kirimine {
namespace {

constexpr wchar_t kCanvasClass[] = L"KirimineCanvas";
constexpr int kLineStep = 16;  // design pixels per arrow click

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

void ScrollArea::create(HWND frame) {
  frame_ = frame;
  RECT client{};
  GetClientRect(frame, &client);
  // The dialog keys (Tab, arrows, access keys) reach the controls on it.
  createWindow(kCanvasClass, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, L"", 0, 0, width(client),
               height(client), frame);
}

void ScrollArea::setAutoScroll(bool on) {
  autoScroll_ = on;
  if (!on) ShowScrollBar(frame_, SB_BOTH, FALSE);
  update();
}

void ScrollArea::update() {
  // Without the guard, the WM_SIZE sent while a bar appears would re-enter fitting partway
  // through.
  if (fitting_ || hwnd() == nullptr) return;
  fitting_ = true;
  // A bar that appears takes room, which may call for the other bar.
  for (int pass = 0; pass < 3 && fitOnce(); ++pass) {
  }
  fitting_ = false;
}

bool ScrollArea::fitOnce() {
  RECT before{};
  GetClientRect(frame_, &before);
  SIZE extent = controlsExtent();
  if (autoScroll_) {
    // The page is the client size and the range is the controls' extent; when the extent fits, the
    // page covers the range and the bar goes.
    setRange(SB_HORZ, width(before), extent.cx);
    setRange(SB_VERT, height(before), extent.cy);
  }
  RECT after{};
  GetClientRect(frame_, &after);
  int x = position(SB_HORZ), y = position(SB_VERT);
  // The canvas sits at minus the scroll position and reaches at least to the client's far edge:
  // client width 300, x 50 and extent 320 give a width of max(350, 320) = 350.
  SetWindowPos(hwnd(), nullptr, -x, -y, std::max<int>(width(after) + x, extent.cx),
               std::max<int>(height(after) + y, extent.cy), SWP_NOZORDER | SWP_NOACTIVATE);
  return !EqualRect(&before, &after);
}

void ScrollArea::setRange(int bar, int page, int total) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  // The range is inclusive, so 500 pixels give 0..499; an empty canvas still gets 0..0.
  info.nMax = std::max(total - 1, 0);
  info.nPage = static_cast<UINT>(std::max(page, 0));
  // The system hides a bar whose page covers its whole range.
  SetScrollInfo(frame_, bar, &info, TRUE);
}

int ScrollArea::position(int bar) const {
  // With scrolling off the canvas stays at the origin, whatever position the hidden bars still
  // hold.
  if (!autoScroll_) return 0;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  return GetScrollInfo(frame_, bar, &info) ? info.nPos : 0;
}

// The right and bottom edges of the controls, on the canvas.
SIZE ScrollArea::controlsExtent() const {
  SIZE extent{0, 0};
  for (HWND child = GetWindow(hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    // Screen coordinates become canvas coordinates, so the extent is measured from the canvas's
    // own origin.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
    extent.cx = std::max(extent.cx, r.right);
    extent.cy = std::max(extent.cy, r.bottom);
  }
  return extent;
}

void ScrollArea::scroll(int bar, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!autoScroll_ || !GetScrollInfo(frame_, bar, &info)) return;
  // One arrow click moves 16 design pixels, scaled to the frame's DPI.
  const int line = scaled(kLineStep, dpiOf(frame_)), page = static_cast<int>(info.nPage);
  int to = info.nPos;
  switch (request) {
    case SB_LINEUP: to -= line; break;
    case SB_LINEDOWN: to += line; break;
    case SB_PAGEUP: to -= page; break;
    case SB_PAGEDOWN: to += page; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: to = info.nTrackPos; break;
    case SB_TOP: to = info.nMin; break;
    case SB_BOTTOM: to = info.nMax; break;
    default: return;
  }
  info.fMask = SIF_POS;
  // The last position shows the final page: range 0..499 with page 200 allows up to 300. A page of
  // 0 is treated as 1, so the position never passes nMax.
  info.nPos = std::clamp(to, info.nMin, std::max(info.nMin, info.nMax - std::max(page, 1) + 1));
  SetScrollInfo(frame_, bar, &info, TRUE);
  update();
}

}  // namespace kirimine
