// The changes of this session and their undoing: the files the session
// changed, the copies kept of the chosen file (newest first), how the file
// differs from the chosen copy, and 戻す, which puts that copy back.
//
// The main window opens it modally:
//   ChangesDialog dialog(backups, files, messages, this);
//   dialog.exec();
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "fileio/backup_guard.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kirimine {

class ChangesDialog : public QDialog {
 public:
  // files: the real files under the guard, so that looking at a file and its
  // copies is never taken for a change.
  ChangesDialog(BackupGuard& backups, FileSystem& files, MessageSink& messages, QWidget* parent = nullptr);

  QListWidget* fileList = nullptr;
  QListWidget* copyList = nullptr;
  QPlainTextEdit* changeText = nullptr;
  QPushButton* restoreButton = nullptr;
  QPushButton* closeButton = nullptr;
  // Asks the player a yes/no question (a message box unless a test sets it).
  std::function<bool(const Bytes& question)> ask;

 private:
  void createControls();
  void fitToChangeRows();
  // Lists the copies of the chosen file and chooses the newest.
  void fileChosen();
  // Shows how the file differs from the chosen copy.
  void copyChosen();
  void restoreClicked();
  bool askYesNo(const Bytes& question);
  // The chosen file, or null.
  const ChangedFile* chosenFile() const;
  // The chosen copy's number (1 = the newest), or 0.
  int chosenCopyNumber() const;

  BackupGuard& backups_;
  FileSystem& files_;
  MessageSink& messages_;
  std::vector<BackupCopy> copies_;  // of the chosen file, newest first
};

}  // namespace kirimine
