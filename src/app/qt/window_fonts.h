// The fonts of the windows: the design font "ＭＳ Ｐゴシック" where it is
// installed, else a Japanese proportional gothic (IPA, from the set-up
// script), so that no Japanese character renders as an empty box.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace kirimine {

QFont windowFont(int pixels, bool bold = false);
// A fixed-width Japanese gothic, in which a double-byte character is as wide
// as two single-byte ones, so that columns of Shift-JIS text line up.
QFont fixedWindowFont(int pixels);

// The design colours of the input boxes and labels.
inline const QColor kGreen{0x00, 0x80, 0x00};
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kBlue{0x00, 0x00, 0xFF};

// Sets the widget's text colour (edit text and label text alike).
void setTextColour(QWidget& widget, const QColor& colour);

}  // namespace kirimine
