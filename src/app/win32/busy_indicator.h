// What the main window does while a run works: the wait cursor, a status line
// that the engines' loops advance (with the step of a step or loop item and a
// 中止 button), repaints in between, and no user input to the window, so that
// a second execute cannot start inside the first. The engines stay on the one
// user-interface thread: while a run works only paint messages are
// dispatched; Esc, a click on the stop button and a close of the window are
// taken from the queue as requests to stop (asked first), the rest of the
// input is dropped when the run ends. A stopped run ends at its next block
// boundary.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "app/core/stop_request.h"
#include "app/win32/controls.h"
#include "platform/platform.h"

namespace kirimine {

class BusyIndicator : public Progress {
 public:
  // statusLine: a hidden label of `window`, shown while a run advances;
  // stopButton: a hidden button beside it.
  BusyIndicator(Label& statusLine, PushButton& stopButton);
  void setWindow(HWND window) { window_ = window; }
  // A click on this button during a run asks to close the window.
  void watchCloseButton(HWND button) { closeButton_ = button; }
  // Called when the player asks to close the window during a run.
  std::function<void()> onCloseAsked;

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
  void beginStep(int step, int steps) override;
  bool stopRequested() const override { return stops_.stopRequested(); }
  bool stopToClose() const override { return stops_.stopToClose(); }

  // The player's requests to stop the current run; a close of the window
  // during it asks through them (MenuSession).
  StopRequest& stops() { return stops_; }
  // Asks the player a yes/no question (a message box unless a test sets it).
  std::function<bool(const Bytes& question)> ask;

  // The window's WM_SETCURSOR: true when the wait cursor was set.
  bool setCursor();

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
  void dropWaitingInput();
  void showStatus(const Bytes& count);
  // Repaints, takes the player's requests from the queue and asks a question
  // the player raised.
  void poll();
  void takeRequests();

  Label& statusLine_;
  PushButton& stopButton_;
  HWND window_ = nullptr;
  HWND closeButton_ = nullptr;
  ULONGLONG lastUpdate_ = 0;
  bool updated_ = false;
  int depth_ = 0;
  int step_ = 0;
  int steps_ = 0;
  StopRequest stops_;
};

}  // namespace kirimine
