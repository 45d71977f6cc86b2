// kirimine-cli: the terminal user's way into the data change program, and the
// way scripts and tests drive it.
#include <array>
#include <span>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/console_io.h"
#include "app/cli/subcommands.h"
#include "script/nearest_word.h"

namespace {

using kirimine::CliOptions;

constexpr std::array<std::string_view, 12> kOptionWords = {"--dir",  "--no-gate", "--no-backup", "--help",
                                                           "--version", "--utf8", "--trace", "--type",
                                                           "--all", "--every", "--once", "--set"};

int usage() {
  std::cerr << kirimine::usageText();
  return 2;
}

// "unknown WHAT 'word'", with the nearest known word when one is near.
int unknown(const char* what, const std::string& word, std::span<const std::string_view> known) {
  std::cerr << "kirimine-cli: unknown " << what << " '" << word << "'";
  if (std::string guess = kirimine::nearestWord(word, known); !guess.empty())
    std::cerr << "; did you mean '" << guess << "'?";
  std::cerr << "\n";
  return 2;
}

std::vector<std::string_view> subcommandNames() {
  std::vector<std::string_view> names;
  for (const kirimine::Subcommand& s : kirimine::subcommands()) names.push_back(s.name);
  return names;
}

struct CommandLine {
  CliOptions options;
  bool help = false;
  bool version = false;
  std::vector<std::string> words;  // the subcommand and its arguments
};

// Options are taken wherever they stand; "--" ends them, so that a file
// whose name starts with "--" can still be named. 0, or the exit status of a
// bad option.
int parse(const std::vector<std::string>& args, CommandLine& line) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.rfind("--", 0) != 0) line.words.push_back(a);
    else if (a == "--") optionsEnded = true;
    else if (a == "--dir" && i + 1 < args.size()) line.options.folder = args[++i];
    else if (a == "--no-gate") line.options.noGate = true;
    else if (a == "--no-backup") line.options.keepCopies = false;
    else if (a == "--help") line.help = true;
    else if (a == "--version") line.version = true;
    else if (a == "--utf8") line.options.utf8 = true;
    else if (a == "--trace") line.options.trace = true;
    else if (a == "--dir") return std::cerr << "kirimine-cli: --dir needs a folder\n", 2;
    // The value search's options.
    else if (a == "--type" && i + 1 < args.size()) line.options.valueType = args[++i];
    else if (a == "--set" && i + 1 < args.size()) line.options.sets.push_back(args[++i]);
    else if (a == "--all") line.options.readOnlyToo = true;
    else if (a == "--every") line.options.everyAddress = true;
    else if (a == "--once") line.options.once = true;
    else if (a == "--type" || a == "--set") return std::cerr << "kirimine-cli: " << a << " needs a value\n", 2;
    else return unknown("option", a, kOptionWords);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kirimine::prepareStandardStreams();
  CommandLine line;
  if (int status = parse(kirimine::commandLineArguments(argc, argv), line); status != 0) return status;
  if (line.help) return std::cout << kirimine::usageText(), 0;
  if (line.version) return std::cout << "kirimine-cli " << KIRIMINE_VERSION << '\n', 0;
  if (line.words.empty()) return usage();
  const kirimine::Subcommand* command = kirimine::findSubcommand(line.words[0]);
  if (command == nullptr) return unknown("command", line.words[0], subcommandNames());
  std::vector<std::string> rest(line.words.begin() + 1, line.words.end());
  const int status = command->run(line.options, rest);
  return status == kirimine::kBadCommandLine ? usage() : status;
}
