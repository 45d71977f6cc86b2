// The dialog that chooses a game folder: Qt's folder dialog, opened at the
// game folder used last, with the folders offered first in its side bar.
// Folders come back on Wine's root drive, as the open dialog gives files.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/platform.h"

namespace kirimine {

class QtFolderDialog : public FolderDialog {
 public:
  QtFolderDialog(FileSystem& files, MessageSink& messages, QWidget* parent)
      : files_(files), messages_(messages), parent_(parent) {}
  bool pick(const std::vector<Bytes>& offered, Bytes& chosen) override;

 private:
  FileSystem& files_;
  MessageSink& messages_;
  QPointer<QWidget> parent_;
};

}  // namespace kirimine
