// What the main window does while a run works: the wait cursor, a status line
// that the engines' loops advance (with the step of a step or loop item and a
// 中止 button), repaints in between, and no user input to the window, so that
// a second execute cannot start inside the first. Esc, the stop button and a
// close of the window ask whether to stop the run; a stopped run ends at its
// next block boundary. The engines stay on the one user-interface thread.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "app/core/stop_request.h"
#include "platform/platform.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QWidget;

namespace kirimine {

class BusyIndicator : public QObject, public Progress {
 public:
  BusyIndicator(QWidget& window, QLabel& statusLine);
  ~BusyIndicator() override;

  // Runs `work` busy; a run inside a run stays busy until the outer one ends.
  template <typename F>
  void run(F&& work) {
    Scope scope(*this);
    work();
  }
  bool busy() const { return depth_ > 0; }

  // Shows the units done on the status line and repaints, at most every
  // 50 ms; user input is dropped, but Esc and the stop button ask whether to
  // stop.
  void advance(std::int64_t done, std::int64_t total) override;
  void beginStep(int step, int steps) override;
  bool stopRequested() const override { return stops_.stopRequested(); }
  bool stopToClose() const override { return stops_.stopToClose(); }

  // The player's requests to stop the current run; a close of the window
  // during it asks through them (MenuSession).
  StopRequest& stops() { return stops_; }
  // A click on this button during a run closes the window as its own click
  // would after the run.
  void watchCloseButton(QAbstractButton& button) { closeButton_ = &button; }
  QPushButton& stopButton() { return *stopButton_; }
  // Asks the player a yes/no question (a message box unless a test sets it).
  std::function<bool(const Bytes& question)> ask;

  // Places the status line and its stop button along the window's bottom.
  void place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Scope {
    explicit Scope(BusyIndicator& b) : busy(b) { busy.enter(); }
    ~Scope() { busy.leave(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    BusyIndicator& busy;
  };
  void enter();
  void leave();
  void showStatus(const Bytes& count);
  // Lets the window repaint and the player's keys reach the filter, then asks
  // a question the player raised.
  void poll();
  void noticeRequest(QObject* watched, QEvent* event);

  QWidget& window_;
  QLabel& statusLine_;
  QPushButton* stopButton_;
  QAbstractButton* closeButton_ = nullptr;
  QElapsedTimer sinceUpdate_;
  int depth_ = 0;
  int step_ = 0;
  int steps_ = 0;
  StopRequest stops_;
};

}  // namespace kirimine
