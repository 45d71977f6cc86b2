// The application object over a scratch folder with a folder control file
// and an open dialog that answers from a queue.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "script/interpreter_fixture.h"

namespace kirimine::testing {

// Answers each dialog with the next queued path (nullopt: the user cancels;
// nothing queued: cancels too). It may move the current folder, as a real
// dialog may.
class QueueDialog : public OpenDialog {
 public:
  explicit QueueDialog(FileSystem& files) : files_(files) {}
  bool pick(const Bytes& startFolder, Bytes& chosen) override {
    starts.push_back(startFolder);
    if (!wanderTo.empty()) files_.setCurrentFolder(wanderTo);
    if (answers.empty()) return false;
    std::optional<Bytes> answer = answers.front();
    answers.pop_front();
    if (!answer) return false;
    chosen = *answer;
    return true;
  }
  std::deque<std::optional<Bytes>> answers;
  std::vector<Bytes> starts;
  Bytes wanderTo;

 private:
  FileSystem& files_;
};

class FolderTest : public InterpreterTest {
 public:
  static constexpr char kControl[] = "bodctl.dat";

  void SetUp() override {
    InterpreterTest::SetUp();
    t.platform.openDialog = &dialog;
    t.folder.write(kControl, blank());
    app().initialiseFolders(".\\bodctl.dat");
  }

  static std::string blank() { return std::string(2864, '\0'); }
  // `text` laid over `image` at `offset`.
  static std::string put(std::string image, int offset, const std::string& text) {
    return image.replace(static_cast<std::size_t>(offset), text.size(), text);
  }
  std::string control() const { return t.folder.read(kControl); }
  void pickNext(const Bytes& path) { dialog.answers.push_back(path); }
  void cancelNext() { dialog.answers.push_back(std::nullopt); }

  QueueDialog dialog{t.files};
};

}  // namespace kirimine::testing
