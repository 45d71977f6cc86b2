/*
 * Implements the window test helpers: start builds the desktop, shows the main form and then pumps
 * events until the form reports start-up. processUntil and ModalCloser both lean on the Qt event
 * loop; a ModalCloser's timer fires only while some code processes events, such as processUntil or
 * a modal's own loop.
 */
#include "app/qt/gui_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

namespace kirimine::testing {

void GuiTest::start(bool modal) {
  createDesktop(modal);
  form().show();
  ASSERT_TRUE(processUntil([&] { return form().startedUp(); }));
}

bool processUntil(const std::function<bool()>& done) {
  // Up to 1000 rounds of at most 10 ms each bound the wait; done is asked once more so the last
  // round's result counts.
  for (int round = 0; round < 1000 && !done(); ++round) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void click(QWidget* widget) {
  QPoint at = widget->rect().center();
  if (qobject_cast<QRadioButton*>(widget) != nullptr) at = QPoint(8, widget->height() / 2);
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

ModalCloser::ModalCloser(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
  // Polled every 5 ms; a set handle takes every modal, otherwise only message boxes are recorded
  // and accepted.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (handle_) return handle_(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messageTexts << box->text();
      box->accept();
    }
  });
  timer_.start(5);
}

}  // namespace kirimine::testing
