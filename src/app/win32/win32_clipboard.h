// The Windows clipboard: Shift-JIS text put on it as Unicode text
// (CF_UNICODETEXT) with its lines ending in CR LF, as Notepad and the other
// editors of the system paste it.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace kirimine {

class Win32Clipboard : public Clipboard {
 public:
  // owner: the window that holds the clipboard while text is put on it.
  explicit Win32Clipboard(HWND owner = nullptr) : owner_(owner) {}
  void setOwner(HWND owner) { owner_ = owner; }
  bool putText(const Bytes& text) override;

 private:
  HWND owner_;
};

}  // namespace kirimine
