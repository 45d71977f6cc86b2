// What the main window does while a run works: the wait cursor, a status line
// that the engines' loops advance, repaints in between, and no user input to
// the window, so that a second execute cannot start inside the first. The
// engines stay on the one user-interface thread.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include "platform/platform.h"

class QLabel;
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
  // 50 ms; user input waits (and is dropped when the run ends).
  void advance(std::int64_t done, std::int64_t total) override;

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

  QWidget& window_;
  QLabel& statusLine_;
  QElapsedTimer sinceUpdate_;
  int depth_ = 0;
};

}  // namespace kirimine
