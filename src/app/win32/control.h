// One standard control (button, edit box, static text) in a window of the
// program. Making one: construct it with its design rectangle, font and
// colour, then create() it inside its parent; place() puts it at its design
// rectangle scaled for a DPI. The parent hands each control its own
// notifications (routeNotification), so that a window never switches over
// its controls' messages.
#pragma once

#include <windows.h>

#include <string>

#include "app/win32/dpi_scale.h"
#include "app/win32/window_fonts.h"

namespace kirimine {

class Control {
 public:
  Control(DesignRect design, int fontPixels, bool bold = false) : design_(design), font_(fontPixels, bold) {}
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control object of a window, null for a window that is none.
  static Control* of(HWND window);
  // Hands WM_COMMAND and WM_CTLCOLOR* of a child to its control; false
  // when the message is none of those or comes from no control.
  static bool routeNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  HWND hwnd() const { return hwnd_; }
  const DesignRect& design() const { return design_; }
  void setDesign(const DesignRect& design) { design_ = design; }
  WindowFont& font() { return font_; }
  // Text colour; CLR_INVALID keeps the system's.
  void setTextColour(COLORREF colour) { colour_ = colour; }
  COLORREF textColour() const { return colour_; }

  std::wstring text() const;
  virtual void setText(const std::wstring& text);

  // Moves the control to its design rectangle at `dpi` and gives it its font there.
  virtual void place(int dpi);
  // Called with the notification code of a WM_COMMAND from the control.
  virtual void onCommand(int /*code*/) {}
  // Sets the colours of the device context for painting; the background brush.
  virtual HBRUSH colours(HDC dc);

 protected:
  // A window of a system class, made for this control and tied to it.
  void create(HWND parent, const wchar_t* windowClass, DWORD style, DWORD extendedStyle, const std::wstring& text);
  // Ties a window made elsewhere to this control.
  void adopt(HWND window);
  int dpi_ = kDesignDpi;

 private:
  HWND hwnd_ = nullptr;
  DesignRect design_;
  WindowFont font_;
  COLORREF colour_ = CLR_INVALID;
};

}  // namespace kirimine
