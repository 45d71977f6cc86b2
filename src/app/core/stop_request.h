// The player's requests to stop a run, as both windows' busy indicators
// collect them: Esc and the stop button ask whether to stop, a close of the
// window asks whether to stop and close. One question is asked at a time, at
// the run's next report, and a run already stopping asks nothing more.
#pragma once

#include <functional>

#include "platform/platform.h"

namespace kirimine {

class StopRequest {
 public:
  enum class Ask { None, Stop, StopAndClose };

  // A new run: nothing asked, nothing stopped.
  void reset();
  // The run is over: a question still waiting has nothing left to stop.
  void runEnded() { asked_ = Ask::None; }
  // Esc or the stop button; a question already waiting stays as it is.
  void askToStop();
  // The window is being closed during the run: the next report asks whether
  // to stop it (the window closes after the run either way). A run the
  // player stopped already closes without a word on the stop.
  void askToStopForClose();
  // The question waiting, or Ask::None.
  Ask asked() const { return asked_; }
  // Asks the waiting question through `ask` (yes: stop) and takes the answer.
  void askWaitingQuestion(const std::function<bool(const Bytes& question)>& ask);

  bool stopRequested() const { return stop_; }
  bool stopToClose() const { return stopToClose_; }

 private:
  Ask asked_ = Ask::None;
  bool stop_ = false;
  bool stopToClose_ = false;
};

}  // namespace kirimine
