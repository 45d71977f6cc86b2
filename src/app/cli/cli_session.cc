#include "app/cli/cli_session.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/cli/file_game_folder.h"
#include "app/cli/utf8_program_text.h"
#include "fileio/program_path.h"
#include "platform/path_map.h"
#include "menu/folder_lint.h"
#include "platform/cp932.h"
#include "platform/messages.h"

namespace kirimine {

CliSession::CliSession(const std::string& folder, std::ostream& out, bool keepCopies)
    : out_(out),
      folder_(folder),
      keepCopies_(keepCopies),
      files_(folder),
      messages_(out),
      backupGuard_(files_, clock_, messages_),
      view_(files_),
      processes_(makeNativeProcessService()),
      dialog_(files_, messages_, out),
      platform_{messages_, keepCopies ? static_cast<FileSystem&>(backupGuard_) : files_, view_, inputMethod_,
                nullptr, &dialog_, processes_.get()},
      app_(std::make_unique<QP0>(platform_)),
      session_(*app_, messages_) {}

// A malformed number abandons the handler that was running, as the window's
// framework does, with its conversion message; the session goes on.
template <typename F>
void CliSession::guarded(F&& f) {
  session_.run(f);
}

bool CliSession::startUp(bool noGate) { return session_.startUp(noGate) != MenuSession::Opening::Close; }

void CliSession::execute() {
  session_.execute(editText_);
  out_ << "label: " << cp932ToUtf8(session_.resultText()) << '\n' << std::flush;
}

namespace {

// The number of select:N, or nothing.
std::optional<int> selectedPosition(const std::string& action) {
  if (action.rfind("select:", 0) != 0) return std::nullopt;
  try {
    std::size_t used = 0;
    int n = std::stoi(action.substr(7), &used);
    if (used != action.size() - 7) return std::nullopt;
    return n;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

bool CliSession::isAction(const std::string& action) {
  return selectedPosition(action) || action.rfind("input:", 0) == 0 || action == "execute" || action == "back" ||
         action == "show" || action.rfind("pick:", 0) == 0;
}

bool CliSession::act(const std::string& action) {
  if (!isAction(action)) return false;
  if (std::optional<int> n = selectedPosition(action)) {
    session_.select(*n);
    view_.setItemIndex(*n);
  } else if (action.rfind("input:", 0) == 0) {
    editText_ = utf8ToCp932(action.substr(6));
  } else if (action == "execute") {
    execute();
  } else if (action == "back") {
    session_.back();
  } else if (action == "show") {
    view_.print(out_);
  } else {
    dialog_.queue(action.substr(5));
  }
  return true;
}

void CliSession::interactive(std::istream& in) {
  std::string line;
  for (;;) {
    view_.print(out_);
    out_ << "number to execute, b back, t TEXT input box, p PATH next file to open, q quit> " << std::flush;
    if (!std::getline(in, line) || line == "q") return;
    if (line == "b") {
      act("back");
    } else if (line.rfind("t ", 0) == 0) {
      act("input:" + line.substr(2));
    } else if (line.rfind("p ", 0) == 0) {
      act("pick:" + line.substr(2));
    } else if (!line.empty() && act("select:" + line)) {
      act("execute");
    }
  }
}

void CliSession::finish() { session_.requestClose(); }

int CliSession::runProgram(const std::string& name) {
  int result = 0;
  platform_.files.clearRefusal();
  guarded([&] {
    result = app_->runProgram(utf8ToCp932(name));
    app_->frotcls();  // an output file left open is written, as at the end of a session
  });
  // A change refused for want of a copy did not land: the run failed,
  // whatever the program went on to say.
  if (platform_.files.changeRefused() && result == 0) result = 1;
  out_ << "result: " << result << '\n' << std::flush;
  return result;
}

// A native path inside the session's folder is taken relative to it, so
// that a folder whose name Shift-JIS cannot hold ("café", "ゲーム〜改") is
// still reached; other names are taken as they are given.
Bytes CliSession::programPathOf(const std::string& file) const {
  const std::size_t inside = startsWithFolder(file, folder_);
  if (inside == std::string::npos || inside == file.size()) return utf8ToCp932(file);
  return utf8ToCp932("." + file.substr(inside));
}

// The guard takes the current folder for the game folder when it is made;
// the path is then read against the session's folder again, as given.
int CliSession::changeProgramFile(const std::string& file, int (*change)(QP0& app, const Bytes& path)) {
  const Bytes path = programPathOf(file);
  if (!files_.exists(path)) return messages_.show(Bytes(msg::kOpenError) + " " + path), 1;
  NativeFileSystem files(folder_);
  const Bytes start = files.currentFolder();
  files.setCurrentFolder(gameFolderOf(files, absoluteProgramPath(path, start)));
  BackupGuard guard(files, clock_, messages_);
  files.setCurrentFolder(start);
  Platform platform{messages_, keepCopies_ ? static_cast<FileSystem&>(guard) : files, view_, inputMethod_};
  QP0 app(platform);
  return change(app, path) == 0 ? 0 : 1;
}

// A UTF-8 source is packed in Shift-JIS, the form the game reads.
int CliSession::pack(const std::string& file) {
  return changeProgramFile(file, [](QP0& app, const Bytes& path) { return app.encodeFile(path, sourceToPack); });
}

int CliSession::unpack(const std::string& file, bool toUtf8) {
  if (toUtf8)
    return changeProgramFile(file, [](QP0& app, const Bytes& path) {
      return app.checkFile(path) != 0 ? 1 : app.decodeFile(path, utf8FromShiftJis);
    });
  return changeProgramFile(
      file, [](QP0& app, const Bytes& path) { return app.checkFile(path) != 0 ? 1 : app.decodeFile(path); });
}

int CliSession::check(const std::string& file, bool named) {
  const Bytes path = programPathOf(file);
  if (!files_.exists(path)) return messages_.show(Bytes(msg::kOpenError) + " " + path), 1;
  int result = 1;
  guarded([&] {
    app_->switchOn();
    if (app_->checkFile(path) != 0) return;
    app_->setProgram(path);
    result = app_->checkPass() > 0 ? 2 : 0;
  });
  out_ << (named ? file + ": " : std::string()) << "result: " << result << '\n' << std::flush;
  return result;
}

int CliSession::lint(bool noGate) {
  int errors = 0, warnings = 0;
  for (const LintProblem& p : lintFolder(files_, !noGate)) {
    out_ << cp932ToUtf8(formatProblem(p)) << '\n';
    ++(p.warning ? warnings : errors);
  }
  if (errors + warnings > 0) out_ << errors << " error(s), " << warnings << " warning(s)\n";
  out_ << std::flush;
  return errors > 0 ? 1 : 0;
}

}  // namespace kirimine

namespace kirimine {

void CliSession::trace() {
  trace_ = std::make_unique<StatementTrace>([this](const Bytes& line) { out_ << cp932ToUtf8(line) << '\n'; });
  app_->setRunObserver(trace_.get());
}

}  // namespace kirimine
