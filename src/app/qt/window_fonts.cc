/*
 * Builds the windows' fonts as ordered family fallback lists with a style hint and a pixel size,
 * and recolours a widget's text through its palette.
 */
#include "app/qt/window_fonts.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

#include "app/qt/sjis_text.h"
#include "platform/messages.h"

namespace kirimine {

QFont windowFont(int pixels, bool bold) {
  QFont font;
  // Tried in order; the first installed family wins.
  font.setFamilies({fromSjis(msg::kWindowFont), "MS PGothic", "IPAPGothic", "IPAGothic", "Noto Sans CJK JP",
                    "Droid Sans Japanese"});
  font.setStyleHint(QFont::SansSerif);
  // A pixel size, not a point size, keeps a control's text the same height whatever the screen's
  // resolution.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont fixedWindowFont(int pixels) {
  QFont font;
  font.setFamilies(
      {fromSjis(msg::kFixedWidthWindowFont), "MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic"});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixels);
  return font;
}

void setTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  // Text colours the text inside edit boxes, and WindowText colours label text.
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::WindowText, colour);
  widget.setPalette(palette);
}

}  // namespace kirimine
