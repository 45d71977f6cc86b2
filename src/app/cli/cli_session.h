// One application object driven from the command line: the menu actions of
// the main window, running one program, and the program file tools.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/console_platform.h"
#include "app/cli/queued_open_dialog.h"
#include "app/core/menu_session.h"
#include "app/core/qp0.h"
#include "fileio/backup_guard.h"
#include "native_services.h"
#include "platform/system_clock.h"
#include "script/statement_trace.h"

namespace kirimine {

class CliSession {
 public:
  // keepCopies: a copy of each file is kept in "backup" before the
  // session's first change of it.
  CliSession(const std::string& folder, std::ostream& out, bool keepCopies = true);

  // Sets up the menus (gate on unless noGate) and runs the start program.
  // False when the start program asks the window to close.
  bool startUp(bool noGate);
  // One action: select:N, input:TEXT, execute, back, show, pick:PATH (the
  // answer of the next open dialog; "pick:" cancels it). False when the
  // action is not known.
  bool act(const std::string& action);
  // Whether act would know the action, so that a list of actions is checked
  // whole before the first one changes anything.
  static bool isAction(const std::string& action);
  void interactive(std::istream& in);
  void finish();
  int runProgram(const std::string& name);

  // Program file tools; the result is the exit status. pack and unpack keep
  // their copy in the game folder the file belongs to (file_game_folder.h).
  int pack(const std::string& file);
  // toUtf8: the unpacked text is kept in UTF-8 (for an editor), not Shift-JIS.
  int unpack(const std::string& file, bool toUtf8 = false);
  // Prints and gives the result: 0 sound, 1 refused, 2 a program error.
  // named: the result line begins with the file's name (several files).
  int check(const std::string& file, bool named = false);
  // Checks the folder as set-up would read it and prints every problem as
  // FILE:LINE: message; the exit status is 1 when one of them is an error.
  int lint(bool noGate);
  // From now on every statement a program runs is printed as it runs, with
  // what it changed (script/statement_trace.h).
  void trace();

  // A change of the last run was refused because its file could not be copied.
  bool changeRefused() const { return platform_.files.changeRefused(); }

 private:
  // A file named on the command line as a program path.
  Bytes programPathOf(const std::string& file) const;
  template <typename F>
  void guarded(F&& f);
  void execute();
  // Runs change on the file with a session of its own in the file's game
  // folder; 1 when the file is missing or change gave other than 0.
  int changeProgramFile(const std::string& file, int (*change)(QP0& app, const Bytes& path));

  std::ostream& out_;
  std::string folder_;
  bool keepCopies_;
  NativeFileSystem files_;
  ConsoleMessageSink messages_;
  SystemClock clock_;
  // The files as the programs see them: a copy is kept before each file's
  // first change.
  BackupGuard backupGuard_;
  ConsoleMenuView view_;
  NoInputMethod inputMethod_;
  std::unique_ptr<ProcessService> processes_;
  QueuedOpenDialog dialog_;
  Platform platform_;
  std::unique_ptr<QP0> app_;
  // The main window's rules, shared with both windows.
  MenuSession session_;
  Bytes editText_;
  std::unique_ptr<StatementTrace> trace_;
};

}  // namespace kirimine
