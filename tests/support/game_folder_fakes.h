// Recording fakes for the choice of a game folder: a folder dialog that
// gives the answers a test queues and keeps what it was offered, and the
// program's settings files in memory.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace kirimine::testing {

class RecordingFolderDialog : public FolderDialog {
 public:
  // Each pick takes the next answer: a folder, or nullopt for a cancel.
  // Without answers left the dialog is cancelled.
  bool pick(const std::vector<Bytes>& folders, Bytes& chosen) override {
    offered.push_back(folders);
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    chosen = *answers.front();
    answers.pop_front();
    return true;
  }
  std::deque<std::optional<Bytes>> answers;
  std::vector<std::vector<Bytes>> offered;  // the folders offered at each pick
};

class MemorySettingsFiles : public SettingsFiles {
 public:
  bool read(const Bytes& name, Bytes& content) override {
    auto it = files.find(name);
    if (it == files.end()) return false;
    content = it->second;
    return true;
  }
  bool write(const Bytes& name, const Bytes& content) override {
    files[name] = content;
    ++writes;
    return true;
  }
  std::map<Bytes, Bytes> files;
  int writes = 0;
};

}  // namespace kirimine::testing
