/*
 * Keeps one waiting stop question and the player's answer. A close upgrades a waiting plain stop,
 * and the question is cleared before it is asked.
 */
#include "app/core/stop_request.h"

#include "platform/messages.h"

namespace kirimine {

void StopRequest::reset() {
  asked_ = Ask::None;
  stop_ = stopToClose_ = false;
}

void StopRequest::askToStop() {
  if (asked_ == Ask::None) asked_ = Ask::Stop;
}

void StopRequest::askToStopForClose() {
  asked_ = Ask::StopAndClose;
  // A run already stopping closes with that stop and asks nothing more.
  if (stop_) stopToClose_ = true;
}

void StopRequest::askWaitingQuestion(const std::function<bool(const Bytes& question)>& ask) {
  if (asked_ == Ask::None || stop_) return;
  const Ask asked = asked_;
  asked_ = Ask::None;
  stop_ = ask(asked == Ask::StopAndClose ? msg::kStopAndCloseQuestion : msg::kStopQuestion);
  stopToClose_ = stop_ && asked == Ask::StopAndClose;
}

}  // namespace kirimine
