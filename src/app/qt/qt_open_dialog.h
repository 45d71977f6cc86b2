// The file open dialog of the folder commands, with an editable file name
// field. Program paths are Windows style, so a chosen native file comes back
// on Wine's root drive: "/a/b" is "Z:\a\b".
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/platform.h"

namespace kirimine {

// The Wine root drive form of a native absolute path, in Shift-JIS; *ok is
// false when a character of the path has no Shift-JIS form.
Bytes wineDrivePath(const std::string& nativeAbsolute, bool* ok = nullptr);

class QtOpenDialog : public OpenDialog {
 public:
  QtOpenDialog(FileSystem& files, MessageSink& messages, QWidget* parent)
      : files_(files), messages_(messages), parent_(parent) {}
  // Starts in the program folder `startFolder` (relative to the current
  // folder); returns when the user has chosen or cancelled.
  bool pick(const Bytes& startFolder, Bytes& chosen) override;

 private:
  FileSystem& files_;
  MessageSink& messages_;
  QPointer<QWidget> parent_;
};

}  // namespace kirimine
