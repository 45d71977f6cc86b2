// The platform services of the command-line front end: message boxes become
// lines on standard output, the main window becomes a text view of the menu.
#pragma once

#include <iosfwd>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

// Prints every message at once as "message: TEXT" (UTF-8), and the line
// under a detailed one as "detail: TEXT".
class ConsoleMessageSink : public MessageSink {
 public:
  explicit ConsoleMessageSink(std::ostream& out) : out_(out) {}
  void show(const Bytes& text) override;
  void showDetailed(const Bytes& text, const Bytes& detail) override;

 private:
  std::ostream& out_;
};

// The radio group and window of the menu, kept as text.
class ConsoleMenuView : public MenuView {
 public:
  explicit ConsoleMenuView(FileSystem& files) : files_(files) {}
  void setGroupCaption(const Bytes& caption) override { caption_ = caption; }
  bool loadGroupItems(const Bytes& path) override;
  void setItemIndex(int index) override { itemIndex_ = index; }
  void setAutoScroll(bool) override {}
  void setWindowSize(int, int) override {}
  void setGroupHeight(int) override {}
  void focusInputBox() override {}

  // "menu: CAPTION", then "item: N CAPTION" per button, "*" after the selected N.
  void print(std::ostream& out) const;
  int itemIndex() const { return itemIndex_; }
  int itemCount() const { return static_cast<int>(items_.size()); }

 private:
  FileSystem& files_;
  Bytes caption_;
  std::vector<Bytes> items_;
  int itemIndex_ = -1;
};

// A terminal has no input method editor: every operation succeeds and does nothing.
class NoInputMethod : public InputMethod {
 public:
  std::uintptr_t focusedWindow() override { return 1; }
  std::uintptr_t takeContext(std::uintptr_t) override { return 0; }
  bool isOpen(std::uintptr_t) override { return false; }
  bool setOpen(std::uintptr_t, bool) override { return true; }
  bool releaseContext(std::uintptr_t, std::uintptr_t) override { return true; }
};

}  // namespace kirimine
