// kirimine-cli: the terminal user's way into the data change program, and the
// way scripts and tests drive it.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_session.h"
#include "app/cli/console_io.h"
#include "script/command_listing.h"

namespace {

constexpr char kUsage[] =
    "usage: kirimine-cli [--dir FOLDER] [--no-gate] menu [ACTION ...]\n"
    "       kirimine-cli [--dir FOLDER] [--no-gate] run NAME [pick:PATH ...]\n"
    "       kirimine-cli pack FILE...\n"
    "       kirimine-cli unpack FILE...\n"
    "       kirimine-cli check FILE...\n"
    "       kirimine-cli commands\n"
    "ACTION: select:N  input:TEXT  execute  back  show  pick:PATH  pick:\n";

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

}  // namespace

int main(int argc, char** argv) {
  kirimine::prepareStandardStreams();
  std::vector<std::string> args = kirimine::commandLineArguments(argc, argv);
  std::string folder = ".";
  bool noGate = false;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    if (args[i] == "--dir" && i + 1 < args.size()) folder = args[++i];
    else if (args[i] == "--no-gate") noGate = true;
    else break;
  }
  if (i == args.size()) return usage();
  std::string command = args[i];
  if (command == "commands") {
    std::cout << kirimine::commandListing();
    return 0;
  }
  std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());

  std::string native = kirimine::absoluteFolder(folder);
  if (native.empty()) {
    std::cerr << "kirimine-cli: folder not found: " << folder << '\n';
    return 1;
  }
  kirimine::CliSession session(native, std::cout);
  if (command == "menu") return runMenu(session, rest, noGate);
  if (command == "run") {
    if (rest.empty()) return usage();
    // The program's open dialogs are answered by the picks after its name.
    for (std::size_t p = 1; p < rest.size(); ++p)
      if (rest[p].rfind("pick:", 0) != 0 || !session.act(rest[p])) return usage();
    if (session.startUp(noGate)) session.runProgram(rest[0]);
    return 0;
  }
  if (command == "pack" || command == "unpack" || command == "check") {
    if (rest.empty()) return usage();
    int status = 0;
    for (const std::string& file : rest) {
      int s = command == "pack" ? session.pack(file) : command == "unpack" ? session.unpack(file) : session.check(file);
      if (s != 0) status = 1;
    }
    return status;
  }
  return usage();
}
