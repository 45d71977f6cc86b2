// The services a fuzz target runs the application object with: real files in
// a scratch folder (made once, emptied before every input), messages and the
// window discarded, and a process list that is always empty.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/qp0.h"
#include "platform/linux/linux_file_system.h"

namespace kirimine::fuzz {

class DiscardSink : public MessageSink {
 public:
  void show(const Bytes&) override {}
};

class NoView : public MenuView {
 public:
  explicit NoView(FileSystem& files) : files_(files) {}
  void setGroupCaption(const Bytes&) override {}
  bool loadGroupItems(const Bytes& path) override {
    Bytes text;
    return files_.readWholeFile(path, text);
  }
  void setItemIndex(int) override {}
  void setAutoScroll(bool) override {}
  void setWindowSize(int, int) override {}
  void setGroupHeight(int) override {}
  void focusInputBox() override {}

 private:
  FileSystem& files_;
};

class NoInputMethod : public InputMethod {
 public:
  std::uintptr_t focusedWindow() override { return 1; }
  std::uintptr_t takeContext(std::uintptr_t) override { return 0; }
  bool isOpen(std::uintptr_t) override { return false; }
  bool setOpen(std::uintptr_t, bool) override { return true; }
  bool releaseContext(std::uintptr_t, std::uintptr_t) override { return true; }
};

class NoProcesses : public ProcessService {
 public:
  bool listProcesses(std::vector<ProcessEntry>& out) override {
    out.clear();
    return true;
  }
  bool stillRunning(const ProcessEntry&) override { return false; }
  int openMemory(std::uint32_t) override { return -1; }
  bool readMemory(int, std::uint32_t, void*, std::size_t) override { return false; }
  bool writeMemory(int, std::uint32_t, const void*, std::size_t) override { return false; }
  bool closeMemory(int) override { return false; }
};

// One application object per input over a fresh scratch folder.
class FuzzApp {
 public:
  FuzzApp();
  ~FuzzApp();
  QP0& app() { return *app_; }
  // Writes a file of the scratch folder (folders made as needed).
  void write(const std::string& relative, const std::string& content);

 private:
  std::filesystem::path folder_;
  DiscardSink sink_;
  std::unique_ptr<LinuxFileSystem> files_;
  std::unique_ptr<NoView> view_;
  NoInputMethod ime_;
  NoProcesses processes_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<QP0> app_;
};

}  // namespace kirimine::fuzz
