// The root of every component: the operating system's services that the one
// application object was built with.
#pragma once

#include "fileio/open_failure_detail.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace kirimine {

class QSys {
 public:
  // Called once by the object that assembles the components (and by tests
  // that assemble a few of them).
  void bindPlatform(const Platform& platform) { platform_ = &platform; }

 protected:
  MessageSink& messages() const { return platform_->messages; }
  FileSystem& files() const { return platform_->files; }
  MenuView& view() const { return platform_->view; }
  InputMethod& inputMethod() const { return platform_->inputMethod; }
  void show(const Bytes& text) const { platform_->messages.show(text); }
  // "open error", with the file and the system's reason under it.
  void showOpenError(const Bytes& path) const {
    platform_->messages.showDetailed(msg::kOpenError, openFailureDetail(path, platform_->files.lastOpenFailure()));
  }
  void advanceProgress(std::int64_t done, std::int64_t total) const {
    if (platform_->progress != nullptr) platform_->progress->advance(done, total);
  }
  void beginStep(int step, int steps) const {
    if (platform_->progress != nullptr) platform_->progress->beginStep(step, steps);
  }
  // The player asked for a stop, or a change was refused because its file
  // could not be copied first.
  bool stopRequested() const {
    return (platform_->progress != nullptr && platform_->progress->stopRequested()) ||
           platform_->files.changeRefused();
  }
  bool stopToClose() const { return platform_->progress != nullptr && platform_->progress->stopToClose(); }
  // nullptr when the application was built without process services.
  ProcessService* processes() const { return platform_->processes; }
  // False when there is no dialog or the user cancelled.
  bool pickFile(const Bytes& startFolder, Bytes& chosen) const {
    return platform_->openDialog != nullptr && platform_->openDialog->pick(startFolder, chosen);
  }

 private:
  const Platform* platform_ = nullptr;
};

}  // namespace kirimine
