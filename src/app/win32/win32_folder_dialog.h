// The dialog that chooses a game folder: the system's folder picker
// (IFileOpenDialog with FOS_PICKFOLDERS), modal on the main window, opened at
// the game folder used last, with the folders offered first among its places.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace kirimine {

class Win32FolderDialog : public FolderDialog {
 public:
  Win32FolderDialog(FileSystem& files, MessageSink& messages) : files_(files), messages_(messages) {}
  void setOwner(HWND owner) { owner_ = owner; }
  bool pick(const std::vector<Bytes>& offered, Bytes& chosen) override;

 private:
  FileSystem& files_;
  MessageSink& messages_;
  HWND owner_ = nullptr;
};

}  // namespace kirimine
