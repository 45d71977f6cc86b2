// Every message of the system as a modal message box over the main window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/platform.h"

namespace kirimine {

class QtMessageSink : public MessageSink {
 public:
  // The window the boxes stand over (none: the screen's centre).
  void setParentWindow(QWidget* window) { parent_ = window; }
  // Returns when the user has closed the box.
  void show(const Bytes& text) override;

 private:
  QPointer<QWidget> parent_;
};

// The window program was given a folder that does not exist (native name).
void showFolderMissing(const QString& folder);

}  // namespace kirimine
