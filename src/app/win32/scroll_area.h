// The main window's automatic scroll bars. The controls stand on a canvas, a
// child window at least as large as the frame's client area and as large as
// the controls reach; when scrolling is on and the controls reach past the
// client area, the frame shows scroll bars that move the canvas.
#pragma once

#include "app/win32/window_base.h"

namespace kirimine {

class ScrollArea : public WindowBase {
 public:
  ScrollArea() = default;
  ~ScrollArea() override { destroyWindow(); }

  void create(HWND frame);
  HWND canvas() const { return hwnd(); }

  void setAutoScroll(bool on);
  bool autoScroll() const { return autoScroll_; }
  // Fits the canvas and the scroll bars after the frame or a control changed size.
  void update();
  // The frame's WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT) with its request.
  void scroll(int bar, int request);

 private:
  // One fitting; true when showing or hiding a bar changed the client area.
  bool fitOnce();
  void setRange(int bar, int page, int total);
  SIZE controlsExtent() const;
  int position(int bar) const;

  HWND frame_ = nullptr;
  bool autoScroll_ = false;
  bool fitting_ = false;
};

}  // namespace kirimine
