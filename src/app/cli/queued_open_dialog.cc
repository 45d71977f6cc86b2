/*
 * Answers each open dialog from the front of the queue and prints the outcome.
 */
#include "app/cli/queued_open_dialog.h"

#include <ostream>

#include "platform/cp932.h"
#include "platform/messages.h"
#include "platform/path_map.h"

namespace kirimine {

bool QueuedOpenDialog::pick(const Bytes& /*startFolder*/, Bytes& chosen) {
  // An empty answer is still taken off the queue, so the next dialog gets the next answer.
  if (answers_.empty() || answers_.front().empty()) {
    if (!answers_.empty()) answers_.pop_front();
    out_ << "dialog: cancelled\n" << std::flush;
    return false;
  }
  std::string given = answers_.front();
  answers_.pop_front();
  Bytes kept;
  // A path that cannot be kept prints a message and cancels; its answer is used up.
  if (!keptProgramPath(given, cp932ToUtf8(files_.currentFolder()), kept)) {
    messages_.show(Bytes(msg::kFileNameNotShiftJis) + kept);
    out_ << "dialog: cancelled\n" << std::flush;
    return false;
  }
  out_ << "dialog: " << cp932ToUtf8(kept) << '\n' << std::flush;
  chosen = kept;
  return true;
}

}  // namespace kirimine
