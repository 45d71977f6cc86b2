// The main window's session, the same behind the Qt window, the Win32 window
// and kirimine-cli: start-up (the folder choice, the menus, the start
// program), execute, back and the selection, the close with the end program
// run exactly once, and a close asked for during a run, which waits for the
// run. A front end reads its widgets, calls the session and paints what it
// returns; it holds no rule of its own.
//
// Every operation runs its work through the front end's busy runner (a
// window's wait cursor, status line and stop button) and turns a malformed
// number or another failure into a message, as the window's framework
// abandons a handler. While a run works, the user's operations are ignored,
// so that a second execute cannot start inside the first.
#pragma once

#include <functional>
#include <optional>

#include "app/core/game_folder_choice.h"
#include "app/core/qp0.h"
#include "app/core/stop_request.h"

namespace kirimine {

// Runs `work` while the front end shows it busy.
using BusyRunner = std::function<void(const std::function<void()>& work)>;

class MenuSession {
 public:
  enum class Opening { Skipped, StayOpen, Close };
  enum class Closing { Now, AfterRun };

  // runBusy: empty runs the work as it is; stops: the busy indicator's stop
  // requests, which a close during a run asks through (null: none).
  MenuSession(QP0& app, MessageSink& messages, BusyRunner runBusy = {}, StopRequest* stops = nullptr);

  // Offers the choice of a game folder before the menus are read when the
  // folder holds no game; null: the folder is used as it is.
  GameFolderChoice* gameFolders = nullptr;
  // Closes the window after a run during which the player asked to close it;
  // the window's close then comes back as requestClose().
  std::function<void()> closeWindow;

  // Settles the folder, sets up the menus (gate off when noGate) and runs the
  // start program. Close: the start program asks the window to close.
  // Skipped: the window was closed before it started up.
  Opening startUp(bool noGate = false);
  bool startedUp() const { return startedUp_; }

  // Runs the selected item with the input box's text; the text for the
  // result label, or nothing when the call was ignored or the run abandoned.
  std::optional<Bytes> execute(const Bytes& inputText);
  // What the result label shows: the store's result text.
  const Bytes& resultText() const { return app_.menuResultText; }
  void back();
  // The radio position the next execute acts on.
  void select(int index);

  // Now: the end program has run (once in the session) and the window may
  // close. AfterRun: a run works; it is asked to stop and the window closes
  // after it through closeWindow.
  Closing requestClose();
  bool finished() const { return finished_; }

  bool busy() const { return depth_ > 0; }
  // Runs work busy with its failures turned into messages; a close asked for
  // during it closes the window afterwards.
  void run(const std::function<void()>& work);

 private:
  void guarded(const std::function<void()>& work);

  QP0& app_;
  MessageSink& messages_;
  BusyRunner runBusy_;
  StopRequest* stops_;
  int depth_ = 0;
  bool startedUp_ = false;
  bool finished_ = false;
  bool closePending_ = false;
};

}  // namespace kirimine
