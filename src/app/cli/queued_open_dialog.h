// The file open dialog of the command line: answered from the pick actions
// queued before the execute that shows it, one answer per dialog.
#pragma once

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace kirimine {

class QueuedOpenDialog : public OpenDialog {
 public:
  QueuedOpenDialog(FileSystem& files, MessageSink& messages, std::ostream& out)
      : files_(files), messages_(messages), out_(out) {}

  // An empty path queues a cancel.
  void queue(const std::string& path) { answers_.push_back(path); }
  std::size_t queued() const { return answers_.size(); }

  // Prints "dialog: PATH" or "dialog: cancelled"; with nothing queued the
  // dialog is cancelled.
  bool pick(const Bytes& startFolder, Bytes& chosen) override;

 private:
  FileSystem& files_;
  MessageSink& messages_;
  std::ostream& out_;
  std::deque<std::string> answers_;
};

}  // namespace kirimine
