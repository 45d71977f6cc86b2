// A picture of a window as the user sees it: the window's own contents under
// a drawn title bar with its caption, for windows on a display without a
// window manager (QT_QPA_PLATFORM=offscreen).
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace kirimine {

QImage framedWindowImage(QWidget& window);

// False when the file cannot be written.
bool saveWindowImage(QWidget& window, const QString& pngFile);

}  // namespace kirimine
