// The desktop program assembled: the platform services, the one application
// object built before any window, then the main window and the three hidden
// input windows, in that order.
#pragma once

#include <string>

#include "app/core/game_folder_choice.h"
#include "app/core/qp0.h"
#include "app/core/window_menu_view.h"
#include "app/qt/input_dialogs.h"
#include "app/qt/qt_clipboard.h"
#include "app/qt/qt_folder_dialog.h"
#include "app/qt/qt_input_method.h"
#include "app/qt/qt_message_sink.h"
#include "app/qt/tform1.h"
#include "fileio/backup_guard.h"
#include "platform/disk_settings_files.h"
#include "platform/linux/linux_file_system.h"
#include "platform/linux/process_service.h"
#include "platform/system_clock.h"

namespace kirimine {

class Desktop {
 public:
  // folder: the native absolute game folder, the first current folder.
  // messages: where messages go instead of modal boxes (null: modal boxes).
  explicit Desktop(const std::string& folder, MessageSink* messages = nullptr);
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  QP0& app() { return app_; }
  TForm1& form1() { return form1_; }
  TForm2& form2() { return form2_; }
  TForm3& form3() { return form3_; }
  TForm4& form4() { return form4_; }
  QtInputMethod& inputMethod() { return inputMethod_; }
  FileSystem& files() { return files_; }
  // The game folders used last are kept here.
  SettingsFiles& settings() { return settings_; }
  // The files as the programs see them: a copy is kept before each file's
  // first change in the window's lifetime.
  BackupGuard& backups() { return backups_; }

 private:
  LinuxFileSystem files_;
  LinuxProcessService processes_;
  QtClipboard clipboard_;
  QtMessageSink modalMessages_;
  MessageSink& messages_;
  SystemClock clock_;
  BackupGuard backups_;
  WindowMenuView view_;
  QtInputMethod inputMethod_;
  Platform platform_;
  QP0 app_;
  TForm1 form1_;
  TForm2 form2_;
  TForm3 form3_;
  TForm4 form4_;
  DiskSettingsFiles settings_;
  QtFolderDialog folderDialog_;
  GameFolderChoice gameFolders_;
};

}  // namespace kirimine
