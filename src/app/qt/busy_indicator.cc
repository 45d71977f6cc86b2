#include "app/qt/busy_indicator.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include "app/qt/sjis_text.h"
#include "platform/messages.h"

namespace kirimine {
namespace {

constexpr qint64 kUpdateIntervalMs = 50;

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Shortcut: case QEvent::ShortcutOverride:
    case QEvent::Wheel: case QEvent::InputMethod: case QEvent::ContextMenu:
    case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

BusyIndicator::BusyIndicator(QWidget& window, QLabel& statusLine) : window_(window), statusLine_(statusLine) {}

BusyIndicator::~BusyIndicator() {
  if (depth_ > 0) {
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
  }
}

void BusyIndicator::enter() {
  if (depth_++ > 0) return;
  sinceUpdate_.invalidate();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(this);
}

void BusyIndicator::leave() {
  if (--depth_ > 0) return;
  // Input that arrived during the run is delivered now and dropped by the
  // filter, so a click made while the window was busy does not run later.
  ++depth_;
  QCoreApplication::processEvents();
  --depth_;
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  statusLine_.hide();
}

void BusyIndicator::advance(std::int64_t done, std::int64_t total) {
  if (sinceUpdate_.isValid() && sinceUpdate_.elapsed() < kUpdateIntervalMs) return;
  sinceUpdate_.start();
  QString text = fromSjis(msg::kBusyStatus) + " " + QString::number(done);
  if (total > 0) text += " / " + QString::number(total);
  statusLine_.setText(text);
  statusLine_.show();
  statusLine_.raise();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool BusyIndicator::eventFilter(QObject* watched, QEvent* event) {
  if (depth_ > 0 && isUserInput(event->type()) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == &window_) {
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kirimine
