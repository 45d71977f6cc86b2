/*
 * Grabs a widget's contents and paints them, inside a grey border, below a drawn gradient title
 * bar with the window's caption and a close box, so that the picture looks like a framed window.
 */
#include "app/qt/window_image.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "app/qt/window_fonts.h"

namespace kirimine {
namespace {

constexpr int kBorder = 3;
constexpr int kTitleHeight = 22;

void drawTitleBar(QPainter& painter, const QRect& bar, const QString& caption) {
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  gradient.setColorAt(0, QColor(0x0A, 0x24, 0x6A));
  gradient.setColorAt(1, QColor(0xA6, 0xCA, 0xF0));
  painter.fillRect(bar, gradient);
  painter.setPen(Qt::white);
  painter.setFont(windowFont(12, true));
  // The caption stops 24 pixels short of the bar's right end, clear of the close box.
  painter.drawText(bar.adjusted(6, 0, -24, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
  // The close box.
  QRect box(bar.right() - 19, bar.top() + 3, 16, 14);
  painter.fillRect(box, QColor(0xD4, 0xD0, 0xC8));
  painter.setPen(Qt::black);
  painter.drawLine(box.topLeft() + QPoint(4, 3), box.bottomRight() - QPoint(4, 3));
  painter.drawLine(box.topRight() + QPoint(-4, 3), box.bottomLeft() + QPoint(4, -3));
}

}  // namespace

QImage framedWindowImage(QWidget& window) {
  QPixmap contents = window.grab();
  // The device-independent size keeps the frame in logical pixels; drawPixmap scales the grabbed
  // contents into that area.
  QSize size = contents.deviceIndependentSize().toSize();
  // Example: a 339×288 window gives a 345×316 image, with 3 pixels of border on each side and 22
  // pixels for the title bar.
  QImage image(size.width() + 2 * kBorder, size.height() + kTitleHeight + 2 * kBorder, QImage::Format_RGB32);
  image.fill(QColor(0xD4, 0xD0, 0xC8));
  QPainter painter(&image);
  painter.setPen(QColor(0x40, 0x40, 0x40));
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  drawTitleBar(painter, QRect(kBorder, kBorder, size.width(), kTitleHeight), window.windowTitle());
  painter.drawPixmap(QRect(QPoint(kBorder, kBorder + kTitleHeight), size), contents);
  return image;
}

bool saveWindowImage(QWidget& window, const QString& pngFile) {
  return framedWindowImage(window).save(pngFile, "PNG");
}

}  // namespace kirimine
