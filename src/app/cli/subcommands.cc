/*
 * Holds the table of subcommands, which gives each its usage line and handler, along with the
 * handlers themselves. findSubcommand dispatches by searching this table, and subcommandLines and
 * usageText print from it, so an entry added there shows up in both. Most handlers turn the folder
 * option into a native path with gameFolder, build a CliSession on it and map its outcome to an
 * exit status. A handler returns kBadCommandLine for arguments it does not take.
 */
#include "app/cli/subcommands.h"

#include <array>
#include <iostream>
#include <optional>

#include "app/cli/backup_commands.h"
#include "app/cli/cli_session.h"
#include "app/cli/console_io.h"
#include "app/cli/find_commands.h"
#include "script/command_listing.h"
#include "script/nearest_word.h"

namespace kirimine {
namespace {

// The game folder as a native absolute path; empty (said so) when not there.
std::string gameFolder(const CliOptions& options) {
  std::string native = absoluteFolder(options.folder);
  // The reason goes to the error stream, so callers only test for empty and return 1, and standard
  // output keeps nothing but results.
  if (native.empty()) std::cerr << "kirimine-cli: folder not found: " << options.folder << '\n';
  return native;
}

// Every action is checked before the first runs, so that a typo in the
// third cannot leave the changes of the first two behind a usage error.
int runMenu(const CliOptions& options, const std::vector<std::string>& actions) {
  for (const std::string& action : actions) {
    if (CliSession::isAction(action)) continue;
    std::cerr << "kirimine-cli: unknown action '" << action << "'";
    // "selct:1" is matched by its word "selct:", "exectue" whole.
    const std::size_t colon = action.find(':');
    // The colon stays in the word because "select:", "input:" and "pick:" carry theirs in
    // actionWords; "inptu:abc" is matched as "inptu:" against "input:".
    const std::string word = colon == std::string::npos ? action : action.substr(0, colon + 1);
    if (std::string guess = nearestWord(word, actionWords()); !guess.empty())
      std::cerr << "; did you mean '" << guess << "'?";
    std::cerr << '\n';
    // This returns at the first unknown action, before the folder is even looked up, so no session
    // exists yet and nothing has changed.
    return kBadCommandLine;
  }
  std::string folder = gameFolder(options);
  if (folder.empty()) return 1;
  CliSession session(folder, std::cout, options.keepCopies);
  if (options.trace) session.trace();
  // When startUp returns false, no action runs; finish is still called and the status stays 0.
  if (!session.startUp(options.noGate)) {
    session.finish();
    return 0;
  }
  // Input is read interactively only with no actions given and a terminal on standard input; with
  // piped input and no actions, only start-up and finish happen.
  if (actions.empty() && standardInputIsTerminal()) session.interactive(std::cin);
  for (const std::string& action : actions) session.act(action);
  session.finish();
  return 0;
}

// The program's open dialogs are answered by the picks after its name. A
// change refused for want of a copy is a failure of the command; any other
// result is the program's own and is only printed.
int runProgram(const CliOptions& options, const std::vector<std::string>& args) {
  if (args.empty()) return kBadCommandLine;
  // rfind at position 0 is a prefix test: "run NAME show" fails here, because every argument after
  // the name must start with "pick:".
  for (std::size_t p = 1; p < args.size(); ++p)
    if (args[p].rfind("pick:", 0) != 0) return kBadCommandLine;
  std::string folder = gameFolder(options);
  if (folder.empty()) return 1;
  CliSession session(folder, std::cout, options.keepCopies);
  if (options.trace) session.trace();
  // The picks are handed to the session before start-up and runProgram, so they are in place by
  // the time the program opens its dialogs.
  for (std::size_t p = 1; p < args.size(); ++p) session.act(args[p]);
  // This short-circuits: the program runs only after a successful start-up, and status 1 needs
  // both a nonzero result and a refused change.
  if (session.startUp(options.noGate) && session.runProgram(args[0]) != 0 && session.changeRefused()) return 1;
  return 0;
}

int runLint(const CliOptions& options, const std::vector<std::string>& args) {
  // lint takes no arguments, and its status is whatever the session's lint returns.
  if (!args.empty()) return kBadCommandLine;
  std::string folder = gameFolder(options);
  if (folder.empty()) return 1;
  return CliSession(folder, std::cout, options.keepCopies).lint(options.noGate);
}

enum class FileTool { kPack, kUnpack, kCheck };

// pack and unpack: 1 when a file was refused. check: 1 when a file was
// refused (missing, or its checksum fails), else 2 when a program has an
// error, else 0, as its printed results say.
int runFileTool(const CliOptions& options, const std::vector<std::string>& files, FileTool tool) {
  if (files.empty()) return kBadCommandLine;
  std::string folder = gameFolder(options);
  if (folder.empty()) return 1;
  CliSession session(folder, std::cout, options.keepCopies);
  bool refused = false, programError = false;
  for (const std::string& file : files) {
    // check is also told whether more than one file was given.
    int s = tool == FileTool::kPack     ? session.pack(file)
            : tool == FileTool::kUnpack ? session.unpack(file, options.utf8)
                                        : session.check(file, files.size() > 1);
    // Every file is handled even after one fails. A refusal outranks a program error: statuses 2,
    // 1, 0 give 1, and statuses 0, 2 give 2.
    refused = refused || s == 1;
    programError = programError || s == 2;
  }
  return refused ? 1 : programError ? 2 : 0;
}

int runPack(const CliOptions& o, const std::vector<std::string>& a) { return runFileTool(o, a, FileTool::kPack); }
int runUnpack(const CliOptions& o, const std::vector<std::string>& a) { return runFileTool(o, a, FileTool::kUnpack); }
int runCheck(const CliOptions& o, const std::vector<std::string>& a) { return runFileTool(o, a, FileTool::kCheck); }

// The whole reference, or the entry of each word named.
int printCommands(const CliOptions&, const std::vector<std::string>& words) {
  // With no words given, the whole listing is printed and the status is 0.
  if (words.empty()) {
    std::cout << commandListing();
    return 0;
  }
  int status = 0;
  for (const std::string& word : words) {
    // Each word is tried as an exact entry first, then by the commands mentioning it. An unmatched
    // word makes the status 1, but the remaining words are still printed.
    if (std::optional<std::string> entry = commandEntry(word)) {
      std::cout << *entry;
    } else if (std::string found = commandsMentioning(word); !found.empty()) {
      std::cout << "commands and keywords that mention '" << word << "':\n" << found;
    } else {
      std::cerr << "kirimine-cli: not a command word or condition keyword: " << word;
      if (std::string guess = nearestCommandWord(word); !guess.empty()) std::cerr << "; did you mean " << guess << "?";
      std::cerr << '\n';
      status = 1;
    }
  }
  return status;
}

int runBackupIn(const CliOptions& options, const std::string& command, const std::vector<std::string>& args) {
  std::string folder = gameFolder(options);
  if (folder.empty()) return 1;
  const int status = runBackupCommand(folder, command, args, std::cout, std::cerr);
  // A 2 from runBackupCommand becomes kBadCommandLine, so the usage text follows; any other status
  // passes through unchanged.
  return status == 2 ? kBadCommandLine : status;
}
int runBackups(const CliOptions& o, const std::vector<std::string>& a) { return runBackupIn(o, "backups", a); }
int runRestore(const CliOptions& o, const std::vector<std::string>& a) { return runBackupIn(o, "restore", a); }
int runChanges(const CliOptions& o, const std::vector<std::string>& a) { return runBackupIn(o, "changes", a); }

// The fields are name, arguments, takesFolder, takesNoGate, takesNoBackup and run, and the array
// size must equal the number of entries. find and watch repeat with the same handler, so whichever
// entry is found dispatches alike.
constexpr std::array<Subcommand, 16> kSubcommands = {{
    {"menu", "[--trace] [ACTION ...]", true, true, true, runMenu},
    {"run", "[--trace] NAME [pick:PATH ...]", true, true, true, runProgram},
    {"backups", "[FILE]", true, false, false, runBackups},
    {"restore", "FILE [N]", true, false, false, runRestore},
    {"changes", "FILE [N]", true, false, false, runChanges},
    {"pack", "FILE...", false, false, false, runPack},
    {"unpack", "[--utf8] FILE...", false, false, false, runUnpack},
    {"check", "FILE...", false, false, false, runCheck},
    {"lint", "", true, true, false, runLint},
    {"commands", "[WORD]", false, false, false, printCommands},
    // The value search: each form on a line of its own, one handler.
    {"find", "GAME.EXE VALUE [--type T] [--all] [--every]", true, false, false, runFind},
    {"find", "next CONDITION", true, false, false, runFind},
    {"find", "list", true, false, false, runFind},
    {"find", "snippet ADDR:TYPE", true, false, false, runFind},
    {"watch", "GAME.EXE [ADDR:TYPE [NAME] ...] [--once]", true, false, false, runWatch},
    {"watch", "GAME.EXE --set ADDR:TYPE=VALUE", true, false, false, runWatch},
}};

// Words ending in a colon take a value after it; the others are whole actions.
constexpr std::array<std::string_view, 6> kActionWords = {"select:", "input:", "execute", "back", "show", "pick:"};

}  // namespace

std::span<const Subcommand> subcommands() { return kSubcommands; }

const Subcommand* findSubcommand(std::string_view name) {
  // This is a linear search that returns the first match, so for find and watch only their first
  // entry is ever returned.
  for (const Subcommand& s : kSubcommands)
    if (s.name == name) return &s;
  return nullptr;
}

std::string subcommandLines() {
  std::string out;
  for (const Subcommand& s : kSubcommands) {
    out += "kirimine-cli ";
    // For menu this builds "kirimine-cli [--dir FOLDER] [--no-gate] [--no-backup] menu [--trace]
    // [ACTION ...]"; for lint, which has no arguments and no --no-backup, it builds "kirimine-cli
    // [--dir FOLDER] [--no-gate] lint".
    if (s.takesFolder) out += "[--dir FOLDER] ";
    if (s.takesNoGate) out += "[--no-gate] ";
    if (s.takesNoBackup) out += "[--no-backup] ";
    out += std::string(s.name);
    if (!s.arguments.empty()) out += " " + std::string(s.arguments);
    out += '\n';
  }
  return out;
}

std::string usageText() {
  // After the table's lines come the fixed lines that explain the placeholders.
  return "usage:\n" + subcommandLines() +
         "kirimine-cli --help | --version\n"
         "Options may come before or after the subcommand.\n"
         "ACTION: select:N  input:TEXT  execute  back  show  pick:PATH  pick:\n"
         "--no-backup: keep no copies of the files changed (see backups)\n"
         "FILE: a file of the game folder (relative to it) or a native path; N: 1 = the newest copy\n"
         "T: u8 u16 u32 i32 u64 f32 f64 text bytes (default u32); TYPE: the same, text and bytes with a length (text16)\n"
         "CONDITION: = VALUE  changed  unchanged  increased  decreased  + N  - N\n";
}

std::span<const std::string_view> actionWords() { return kActionWords; }

}  // namespace kirimine
