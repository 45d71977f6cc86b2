// The Qt desktop program over a fixture game folder, and helpers that close
// the modal windows a test opens.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "app/qt/desktop.h"
#include "support/desktop_fixture.h"

class QWidget;

namespace kirimine::testing {

class GuiTest : public DesktopFixture<Desktop> {
 protected:
  // Shows the main window and waits until its show handler has finished.
  void start(bool modal = false);
};

// Processes events until `done` holds (at most a bounded number of rounds).
bool processUntil(const std::function<bool()>& done);

// Clicks a widget where a click counts (a radio button: its indicator).
void click(QWidget* widget);

// While it lives, every modal window that opens is handed to `handle` (a
// message box is closed with OK unless `handle` is set).
class ModalCloser {
 public:
  explicit ModalCloser(std::function<void(QWidget*)> handle = {});
  QStringList messageTexts;

 private:
  std::function<void(QWidget*)> handle_;
  QTimer timer_;
};

}  // namespace kirimine::testing
