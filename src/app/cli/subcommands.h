// The subcommands of kirimine-cli, declared once: the usage text, the
// dispatch and the README's block all come from this table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kirimine {

// The options, taken before or after the subcommand.
struct CliOptions {
  std::string folder = ".";
  bool noGate = false;
  bool keepCopies = true;
  bool utf8 = false;   // --utf8: unpack gives UTF-8
  bool trace = false;  // --trace: run and menu print each statement as it runs
  // The value search and the watch (find, watch).
  std::string valueType = "u32";  // --type T
  bool readOnlyToo = false;       // --all
  bool everyAddress = false;      // --every
  bool once = false;              // --once
  std::vector<std::string> sets;  // --set ADDR:TYPE=VALUE
};

struct Subcommand {
  std::string_view name;
  std::string_view arguments;  // as the usage line shows them
  bool takesFolder;            // --dir FOLDER
  bool takesNoGate;            // --no-gate
  bool takesNoBackup;          // --no-backup
  // The exit status, or kBadCommandLine for arguments the subcommand does
  // not take (the usage text follows, and the status is 2).
  int (*run)(const CliOptions& options, const std::vector<std::string>& arguments);
};

inline constexpr int kBadCommandLine = -1;

std::span<const Subcommand> subcommands();
// nullptr when the name is no subcommand.
const Subcommand* findSubcommand(std::string_view name);
// The lines "kirimine-cli [--dir FOLDER] ... NAME ARGUMENTS", one a subcommand.
std::string subcommandLines();
// The whole usage text: the lines, then what ACTION, FILE and N are.
std::string usageText();

// The words a menu action may start with, for "did you mean".
std::span<const std::string_view> actionWords();

}  // namespace kirimine
