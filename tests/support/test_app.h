// A whole application object over a scratch folder, with recording fakes for
// the message boxes, the main window and the input method.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/core/qp0.h"
#include "platform/forwarding_file_system.h"
#include "support/native_platform.h"

namespace kirimine::testing {

class RecordingSink : public MessageSink {
 public:
  void show(const Bytes& text) override { shown.push_back(text); }
  // The fixed text is recorded as a plain message is; its detail apart.
  void showDetailed(const Bytes& text, const Bytes& detail) override {
    shown.push_back(text);
    details.push_back(detail);
  }
  std::vector<Bytes> shown;
  std::vector<Bytes> details;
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
  // A text file written for people, with the line ends of this system given
  // back as LF; a line ending otherwise is marked "<bare LF>", so that a
  // comparison with the LF text fails.
  std::string readText(const std::string& relative) const;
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
  NativeFileSystem files;
  // The real process services; a test may point platform.processes at a fake.
  NativeProcessService processes;
  Platform platform;
  std::unique_ptr<QP0> app;

  // Writes a plain program as folder/def/avt5NAME.def in stored form.
  void writeProgram(const std::string& name, const std::string& text);
  // The messages shown so far, then forgets them.
  std::vector<Bytes> takeMessages();
  // As ScratchFolder::readText.
  std::string readText(const std::string& relative) const;
};

// A file's bytes: "0123456789" over and over.
std::string digits(std::size_t n);

// Bytes given as numbers: raw({0x47, 0x00}).
std::string raw(std::initializer_list<int> bytes);

// The stored form of a plain program text.
std::string storedForm(const std::string& plain);

// The menu lists of a folder with one menu "top" and one item that runs the
// program itemProgram; start and end programs are named start and end and
// are enabled when startAndEnd is true.
void writeOneItemMenus(const ScratchFolder& folder, const std::string& itemProgram, bool startAndEnd);

// A text given with LF line ends, as `files` writes it for people: each LF
// becomes the line end of their system (CR LF on Windows).
std::string withLineEnd(const std::string& lfText, const FileSystem& files);

// Forwards every call to the real files; a test overrides what it fails.
using ForwardingFileSystem = kirimine::ForwardingFileSystem;

}  // namespace kirimine::testing
