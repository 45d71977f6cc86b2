// The dialog of the changes made in this session: the files changed, the
// copies kept of the chosen file, how the chosen copy differs from the file
// now, and 戻す, which puts that copy back after asking. Making one: construct
// it over its owner window, then runModal(), which returns when it is closed;
// the owner takes no input meanwhile.
#pragma once

#include <functional>
#include <vector>

#include "app/win32/controls.h"
#include "app/win32/window_base.h"
#include "fileio/backup_guard.h"

namespace kirimine {

class ChangesDialog : public WindowBase {
 public:
  // files: the real files, from which the copies and the files are read.
  ChangesDialog(HWND owner, BackupGuard& backups, FileSystem& files, MessageSink& messages);
  ~ChangesDialog() override;

  Label filesLabel{{8, 8, 0, 0}, 12};
  ListBox fileList{{8, 26, 300, 96}, 12};
  Label copiesLabel{{320, 8, 0, 0}, 12};
  ListBox copyList{{320, 26, 300, 96}, 12};
  TextArea changes{{8, 130, 868, 330}, 12};
  PushButton restoreButton{{716, 470, 75, 25}, 12};
  PushButton closeButton{{801, 470, 75, 25}, 12};

  // Asks the player a yes/no question (a message box unless a test sets it).
  std::function<bool(const Bytes& question)> ask;

  void runModal();
  void close();

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void createControls();
  void showFiles();
  void showCopies();
  void showChanges();
  void restoreChosenCopy();
  // Tells a result; the box's own end gives the owner its input back, which
  // stays with this dialog while it is open.
  void tell(const Bytes& text);
  const ChangedFile* chosenFile() const;
  const BackupCopy* chosenCopy() const;

  HWND owner_;
  BackupGuard& backups_;
  FileSystem& files_;
  MessageSink& messages_;
  std::vector<BackupCopy> copies_;
  bool open_ = false;
};

}  // namespace kirimine
