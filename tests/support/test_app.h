// A whole application object over a scratch folder, with recording fakes for
// the message boxes, the main window and the input method.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/qp0.h"
#include "platform/linux/linux_file_system.h"
#include "platform/linux/process_service.h"

namespace kirimine::testing {

class RecordingSink : public MessageSink {
 public:
  void show(const Bytes& text) override { shown.push_back(text); }
  std::vector<Bytes> shown;
};

// Records what the menu engine did to the window.
class RecordingView : public MenuView {
 public:
  void setGroupCaption(const Bytes& c) override { caption = c; }
  bool loadGroupItems(const Bytes& path) override;
  void setItemIndex(int index) override { itemIndex = index; }
  void setAutoScroll(bool on) override { autoScroll = on; }
  void setWindowSize(int h, int w) override { height = h, width = w; }
  void setGroupHeight(int pixels) override { groupHeight = pixels; }
  void focusInputBox() override { ++focusCount; }

  FileSystem* files = nullptr;
  Bytes caption;
  std::vector<Bytes> items;
  int itemIndex = -1;
  bool autoScroll = false;
  int height = 0, width = 0, groupHeight = 0, focusCount = 0;
};

class RecordingInputMethod : public InputMethod {
 public:
  std::uintptr_t focusedWindow() override { return focused; }
  std::uintptr_t takeContext(std::uintptr_t window) override { return window; }
  bool isOpen(std::uintptr_t) override { return open; }
  bool setOpen(std::uintptr_t, bool o) override { open = o, ++changes; return true; }
  bool releaseContext(std::uintptr_t, std::uintptr_t) override { return true; }
  std::uintptr_t focused = 7;
  bool open = false;
  int changes = 0;
};

// A fresh scratch folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (parent folders created); the content is raw bytes.
  void write(const std::string& relative, const std::string& content) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// The application object over a scratch folder.
struct TestApp {
  TestApp();
  ScratchFolder folder;
  RecordingSink sink;
  RecordingView view;
  RecordingInputMethod ime;
  LinuxFileSystem files;
  // The real process services; a test may point platform.processes at a fake.
  LinuxProcessService processes;
  Platform platform;
  std::unique_ptr<QP0> app;

  // Writes a plain program as folder/def/avt5NAME.def in stored form.
  void writeProgram(const std::string& name, const std::string& text);
  // The messages shown so far, then forgets them.
  std::vector<Bytes> takeMessages();
};

// The stored form of a plain program text.
std::string storedForm(const std::string& plain);

}  // namespace kirimine::testing
