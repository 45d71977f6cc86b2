// Every message of the system as a modal message box (MessageBoxW) over the
// main window.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace kirimine {

class Win32MessageSink : public MessageSink {
 public:
  // The window the boxes stand over (none: the screen's centre).
  void setParentWindow(HWND window) { parent_ = window; }
  // Returns when the user has closed the box.
  void show(const Bytes& text) override;

 private:
  HWND parent_ = nullptr;
};

}  // namespace kirimine
