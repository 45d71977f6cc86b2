// The fonts and colours of the windows: the design font "ＭＳ Ｐゴシック" (or
// the fixed-width "ＭＳ ゴシック") at a pixel height, realised for the DPI of the window that shows it. Where the
// face is not installed the system substitutes its own Japanese gothic
// (Wine: the face replacement in its registry, see scripts/test-windows-window.sh).
#pragma once

#include <windows.h>

namespace kirimine {

// The design colours of the input boxes and labels.
inline constexpr COLORREF kGreen = RGB(0x00, 0x80, 0x00);
inline constexpr COLORREF kRed = RGB(0xFF, 0x00, 0x00);
inline constexpr COLORREF kBlue = RGB(0x00, 0x00, 0xFF);

class WindowFont {
 public:
  WindowFont(int pixels, bool bold) : pixels_(pixels), bold_(bold) {}
  ~WindowFont();
  WindowFont(const WindowFont&) = delete;
  WindowFont& operator=(const WindowFont&) = delete;

  // The font for a window at `dpi`, made again when the DPI changes.
  HFONT at(int dpi);
  // The fixed-width face "ＭＳ ゴシック" instead of the design font, for text
  // laid out in columns (a double-byte character two columns wide).
  void setFixedWidth(bool on);
  int pixels() const { return pixels_; }
  bool bold() const { return bold_; }

 private:
  int pixels_;
  bool bold_;
  bool fixedWidth_ = false;
  int dpi_ = 0;
  HFONT font_ = nullptr;
};

}  // namespace kirimine
