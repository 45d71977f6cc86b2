// The main window's MenuView for an application object that is built before
// the window exists: calls before the window is bound change nothing. Both
// desktop programs (Qt and Win32) assemble themselves this way.
#pragma once

#include "platform/platform.h"

namespace kirimine {

class WindowMenuView : public MenuView {
 public:
  void bind(MenuView& window) { window_ = &window; }
  void setGroupCaption(const Bytes& caption) override { if (window_) window_->setGroupCaption(caption); }
  bool loadGroupItems(const Bytes& path) override { return window_ && window_->loadGroupItems(path); }
  void setItemIndex(int index) override { if (window_) window_->setItemIndex(index); }
  void setAutoScroll(bool on) override { if (window_) window_->setAutoScroll(on); }
  void setWindowSize(int height, int width) override { if (window_) window_->setWindowSize(height, width); }
  void setGroupHeight(int pixels) override { if (window_) window_->setGroupHeight(pixels); }
  void focusInputBox() override { if (window_) window_->focusInputBox(); }

 private:
  MenuView* window_ = nullptr;
};

}  // namespace kirimine
