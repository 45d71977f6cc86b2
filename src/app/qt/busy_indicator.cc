/*
 * Keeps the main window busy while a run works. The outermost enter sets the wait cursor and
 * installs an application-wide event filter, the last leave removes both, and depth_ counts nested
 * runs. While busy, the filter swallows user input to the window and turns Esc, the stop button
 * and the close button into requests on stops_. advance and beginStep show the status line and
 * call poll, whose event processing is what lets that input reach the filter during a run.
 */
#include "app/qt/busy_indicator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "app/core/progress_text.h"
#include "app/qt/sjis_text.h"
#include "platform/messages.h"

namespace kirimine {
namespace {

constexpr qint64 kUpdateIntervalMs = 50;

// Only these events are dropped; paint and resize events still pass, so the window keeps
// repainting.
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

BusyIndicator::BusyIndicator(QWidget& window, QLabel& statusLine)
    : window_(window), statusLine_(statusLine), stopButton_(new QPushButton(fromSjis(msg::kStopButton), &window)) {
  stopButton_->setFocusPolicy(Qt::NoFocus);
  stopButton_->hide();
  // Asks with a message box by default; a test can replace ask.
  ask = [this](const Bytes& question) {
    return QMessageBox::question(&window_, fromSjis(msg::kMessageTitle), fromSjis(question)) == QMessageBox::Yes;
  };
}

BusyIndicator::~BusyIndicator() {
  // Undoes enter only when the indicator is destroyed during a run.
  if (depth_ > 0) {
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
  }
}

void BusyIndicator::enter() {
  // Nested entries only raise the count; only the outermost resets the step and the timer.
  if (depth_++ > 0) return;
  sinceUpdate_.invalidate();
  step_ = steps_ = 0;
  stops_.reset();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(this);
}

void BusyIndicator::leave() {
  if (--depth_ > 0) return;
  // Input that arrived during the run is delivered now and dropped by the
  // filter, so a click made while the window was busy does not run later.
  ++depth_;
  QCoreApplication::processEvents();
  stops_.runEnded();
  --depth_;
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  statusLine_.hide();
  stopButton_->hide();
}

void BusyIndicator::advance(std::int64_t done, std::int64_t total) {
  // With calls at 0, 20 and 60 ms, only the first and the last update the status line.
  if (sinceUpdate_.isValid() && sinceUpdate_.elapsed() < kUpdateIntervalMs) return;
  sinceUpdate_.start();
  showStatus(progressCount(done, total));
  poll();
}

// A new step starts its count afresh; the step is shown at once.
void BusyIndicator::beginStep(int step, int steps) {
  step_ = step;
  steps_ = steps;
  sinceUpdate_.start();
  showStatus(Bytes());
  poll();
}

void BusyIndicator::showStatus(const Bytes& count) {
  statusLine_.setText(fromSjis(progressStatus(step_, steps_, count)));
  statusLine_.show();
  statusLine_.raise();
  stopButton_->show();
  stopButton_->raise();
  place();
}

// With a 640 by 480 window, an 80 by 24 button and a label 20 pixels high, the label gets (0, 456,
// 560, 24) and the button gets (560, 456, 80, 24).
void BusyIndicator::place() {
  const int h = std::max(statusLine_.sizeHint().height(), stopButton_->sizeHint().height());
  const int w = stopButton_->sizeHint().width();
  statusLine_.setGeometry(0, window_.height() - h, window_.width() - w, h);
  stopButton_->setGeometry(window_.width() - w, window_.height() - h, w, h);
}

void BusyIndicator::poll() {
  QCoreApplication::processEvents();
  stops_.askWaitingQuestion(ask);
}

bool BusyIndicator::eventFilter(QObject* watched, QEvent* event) {
  // Only widgets of this window are filtered, so a question box from ask, which is a window of its
  // own, still takes input.
  if (depth_ > 0 && isUserInput(event->type()) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == &window_) {
    noticeRequest(watched, event);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// Esc and the stop button ask to stop; the close button closes the window
// (which asks too).
void BusyIndicator::noticeRequest(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    stops_.askToStop();
  } else if (event->type() == QEvent::MouseButtonRelease && watched == stopButton_) {
    stops_.askToStop();
  } else if (event->type() == QEvent::MouseButtonRelease && watched == closeButton_) {
    window_.close();
  }
}

}  // namespace kirimine
