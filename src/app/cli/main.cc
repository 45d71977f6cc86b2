// kirimine-cli: the terminal user's way into the data change program, and the
// way scripts and tests drive it.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/backup_commands.h"
#include "app/cli/cli_session.h"
#include "app/cli/console_io.h"
#include "script/command_listing.h"

namespace {

constexpr char kUsage[] =
    "usage: kirimine-cli [--dir FOLDER] [--no-gate] [--no-backup] menu [ACTION ...]\n"
    "       kirimine-cli [--dir FOLDER] [--no-gate] [--no-backup] run NAME [pick:PATH ...]\n"
    "       kirimine-cli [--dir FOLDER] [--no-gate] lint\n"
    "       kirimine-cli pack FILE...\n"
    "       kirimine-cli unpack FILE...\n"
    "       kirimine-cli check FILE...\n"
    "       kirimine-cli commands [WORD]\n"
    "       kirimine-cli [--dir FOLDER] backups [FILE]\n"
    "       kirimine-cli [--dir FOLDER] restore FILE [N]\n"
    "       kirimine-cli [--dir FOLDER] changes FILE [N]\n"
    "ACTION: select:N  input:TEXT  execute  back  show  pick:PATH  pick:\n"
    "--no-backup: keep no copies of the files changed (see backups)\n"
    "FILE: a file of the game folder (relative to it) or a native path; N: 1 = the newest copy\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

int runMenu(kirimine::CliSession& session, const std::vector<std::string>& actions, bool noGate) {
  if (!session.startUp(noGate)) {
    session.finish();
    return 0;
  }
  if (actions.empty() && kirimine::standardInputIsTerminal()) session.interactive(std::cin);
  for (const std::string& action : actions) {
    if (!session.act(action)) {
      std::cerr << "unknown action: " << action << '\n' << kUsage;
      return 2;
    }
  }
  session.finish();
  return 0;
}

// The whole reference, or the entry of each word named after "commands".
int printCommands(const std::vector<std::string>& args, std::size_t first) {
  if (first == args.size()) {
    std::cout << kirimine::commandListing();
    return 0;
  }
  int status = 0;
  for (std::size_t w = first; w < args.size(); ++w) {
    if (std::optional<std::string> entry = kirimine::commandEntry(args[w])) {
      std::cout << *entry;
    } else {
      std::cerr << "kirimine-cli: not a command word or condition keyword: " << args[w] << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  kirimine::prepareStandardStreams();
  std::vector<std::string> args = kirimine::commandLineArguments(argc, argv);
  std::string folder = ".";
  bool noGate = false;
  bool keepCopies = true;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    if (args[i] == "--dir" && i + 1 < args.size()) folder = args[++i];
    else if (args[i] == "--no-gate") noGate = true;
    else if (args[i] == "--no-backup") keepCopies = false;
    else break;
  }
  if (i == args.size()) return usage();
  std::string command = args[i];
  if (command == "commands") return printCommands(args, i + 1);
  std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());

  std::string native = kirimine::absoluteFolder(folder);
  if (native.empty()) {
    std::cerr << "kirimine-cli: folder not found: " << folder << '\n';
    return 1;
  }
  if (kirimine::isBackupCommand(command)) {
    int status = kirimine::runBackupCommand(native, command, rest, std::cout, std::cerr);
    return status == 2 ? usage() : status;
  }
  kirimine::CliSession session(native, std::cout, keepCopies);
  if (command == "menu") return runMenu(session, rest, noGate);
  if (command == "lint") return rest.empty() ? session.lint(noGate) : usage();
  if (command == "run") {
    if (rest.empty()) return usage();
    // The program's open dialogs are answered by the picks after its name.
    for (std::size_t p = 1; p < rest.size(); ++p)
      if (rest[p].rfind("pick:", 0) != 0 || !session.act(rest[p])) return usage();
    // A change refused for want of a copy is a failure of the command; any
    // other result is the program's own and is only printed.
    if (session.startUp(noGate) && session.runProgram(rest[0]) != 0 && session.changeRefused()) return 1;
    return 0;
  }
  if (command == "pack" || command == "unpack" || command == "check") {
    if (rest.empty()) return usage();
    int status = 0;
    for (const std::string& file : rest) {
      int s = command == "pack"     ? session.pack(file)
              : command == "unpack" ? session.unpack(file)
                                    : session.check(file, rest.size() > 1);
      if (s != 0) status = 1;
    }
    return status;
  }
  return usage();
}
