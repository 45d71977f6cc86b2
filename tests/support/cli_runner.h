// Runs the built kirimine-cli as a user does from a shell, with no input on
// stdin, and gives back what it printed.
#pragma once

#include <string>

namespace kirimine::testing {

struct CliResult {
  std::string out;
  int status = -1;  // the exit status, or -1 when it did not exit normally
};

// stderr is dropped unless withErrors is true, then it joins stdout. The
// shell runs `before` first (for example "ulimit -f 1; exec").
CliResult runCli(const std::string& args, bool withErrors = false, const std::string& before = "");
inline std::string cliOutput(const std::string& args) { return runCli(args).out; }

}  // namespace kirimine::testing
