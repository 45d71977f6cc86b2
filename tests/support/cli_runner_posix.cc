/*
 * Runs the kirimine-cli binary through the shell with popen, collects everything it writes to
 * stdout, and turns pclose's wait status into an exit status.
 */
#include "support/cli_runner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace kirimine::testing {

CliResult runCli(const std::string& args, bool withErrors, const std::string& before) {
  const std::string command =
      before + " " + KIRIMINE_CLI + " " + args + " </dev/null " + (withErrors ? "2>&1" : "2>/dev/null");
  CliResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  // A kill by a signal, or a failed popen, leaves status at -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace kirimine::testing
