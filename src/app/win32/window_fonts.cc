#include "app/win32/window_fonts.h"

#include <string>

#include "app/win32/dpi_scale.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {

void WindowFont::setFixedWidth(bool on) {
  fixedWidth_ = on;
  dpi_ = 0;  // made again at its next use
}

WindowFont::~WindowFont() {
  if (font_ != nullptr) DeleteObject(font_);
}

HFONT WindowFont::at(int dpi) {
  if (font_ != nullptr && dpi == dpi_) return font_;
  LOGFONTW design{};
  // A negative height is the character height without the leading: the
  // design's pixel size.
  design.lfHeight = -scaled(pixels_, dpi);
  design.lfWeight = bold_ ? FW_BOLD : FW_NORMAL;
  design.lfCharSet = SHIFTJIS_CHARSET;
  design.lfQuality = DEFAULT_QUALITY;
  design.lfPitchAndFamily = fixedWidth_ ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS;
  std::wstring face = wideFromCp932(fixedWidth_ ? msg::kFixedWidthWindowFont : msg::kWindowFont);
  face.copy(design.lfFaceName, LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&design);
  if (made == nullptr) return font_;  // keep the one there is
  if (font_ != nullptr) DeleteObject(font_);
  font_ = made;
  dpi_ = dpi;
  return font_;
}

}  // namespace kirimine
