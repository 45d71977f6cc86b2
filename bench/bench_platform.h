// The services a benchmark runs the application object with: real files in a
// folder, message boxes counted instead of shown, no window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/linux/linux_file_system.h"
#include "platform/platform.h"

namespace kirimine::bench {

class CountingSink : public MessageSink {
 public:
  void show(const Bytes& text) override { shown.push_back(text); }
  std::vector<Bytes> shown;
};

class NoView : public MenuView {
 public:
  void setGroupCaption(const Bytes&) override {}
  bool loadGroupItems(const Bytes&) override { return false; }
  void setItemIndex(int) override {}
  void setAutoScroll(bool) override {}
  void setWindowSize(int, int) override {}
  void setGroupHeight(int) override {}
  void focusInputBox() override {}
};

class NoInputMethod : public InputMethod {
 public:
  std::uintptr_t focusedWindow() override { return 0; }
  std::uintptr_t takeContext(std::uintptr_t) override { return 0; }
  bool isOpen(std::uintptr_t) override { return false; }
  bool setOpen(std::uintptr_t, bool) override { return true; }
  bool releaseContext(std::uintptr_t, std::uintptr_t) override { return true; }
};

// Real files under `folder`; messages are kept in `sink`.
struct BenchPlatform {
  explicit BenchPlatform(const std::string& folder) : files(folder), platform{sink, files, view, inputMethod} {}
  CountingSink sink;
  LinuxFileSystem files;
  NoView view;
  NoInputMethod inputMethod;
  Platform platform;
};

}  // namespace kirimine::bench
