#include "app/core/menu_session.h"

#include <exception>

#include "platform/messages.h"
#include "script/qtas.h"

namespace kirimine {

MenuSession::MenuSession(QP0& app, MessageSink& messages, BusyRunner runBusy, StopRequest* stops)
    : app_(app), messages_(messages), runBusy_(std::move(runBusy)), stops_(stops) {}

// A malformed number abandons the handler that was running, with its
// conversion message; the session goes on.
void MenuSession::guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const ConversionError& e) {
    messages_.show(conversionMessage(e));
  } catch (const std::exception& e) {
    messages_.show(Bytes(msg::kInternalError) + e.what());
  }
}

void MenuSession::run(const std::function<void()>& work) {
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  {
    Depth inside(depth_);
    const std::function<void()> body = [&] { guarded(work); };
    if (runBusy_) runBusy_(body); else body();
  }
  if (closePending_ && !busy()) {
    closePending_ = false;
    if (closeWindow) closeWindow();
  }
}

// A set-up abandoned on a malformed number skips the start program.
MenuSession::Opening MenuSession::startUp(bool noGate) {
  if (finished_) return Opening::Skipped;
  // A cancel leaves the folder: the menus then say what is missing.
  if (gameFolders != nullptr) gameFolders->settle();
  int started = 0;
  run([&] {
    app_.setUpMenus(noGate ? 1 : 0);
    started = app_.start();
  });
  startedUp_ = true;
  return started > 0 ? Opening::Close : Opening::StayOpen;
}

std::optional<Bytes> MenuSession::execute(const Bytes& inputText) {
  if (busy()) return std::nullopt;
  std::optional<Bytes> label;
  run([&] {
    app_.menuInputText = inputText;
    app_.execute();
    label = app_.menuResultText;
  });
  return label;
}

void MenuSession::back() {
  if (busy()) return;
  run([&] { app_.backOperation(); });
}

void MenuSession::select(int index) {
  if (busy()) return;
  app_.selected = index;
}

MenuSession::Closing MenuSession::requestClose() {
  if (busy()) {
    // The run finishes, or stops at its next block if the player says so;
    // the window closes after it.
    closePending_ = true;
    if (stops_ != nullptr) stops_->askToStopForClose();
    return Closing::AfterRun;
  }
  if (!finished_) {
    finished_ = true;
    run([&] { app_.finish(); });
  }
  return Closing::Now;
}

}  // namespace kirimine
