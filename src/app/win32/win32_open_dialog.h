// The file open dialog of the folder commands (GetOpenFileNameW), with an
// editable file name field, modal on the main window. The dialog may move
// the process's current folder; the folder from before is set again
// afterwards, so that the relative paths of menus and programs keep working.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace kirimine {

class Win32OpenDialog : public OpenDialog {
 public:
  Win32OpenDialog(FileSystem& files, MessageSink& messages) : files_(files), messages_(messages) {}
  void setOwner(HWND owner) { owner_ = owner; }
  // Starts in the program folder `startFolder` (relative to the current
  // folder); returns when the user has chosen or cancelled.
  bool pick(const Bytes& startFolder, Bytes& chosen) override;

 private:
  FileSystem& files_;
  MessageSink& messages_;
  HWND owner_ = nullptr;
};

}  // namespace kirimine
