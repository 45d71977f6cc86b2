#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/cli/console_io.h"

namespace kirimine {

// A terminal here takes UTF-8 as it is.
std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void prepareStandardStreams() {}

bool standardInputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

std::string absoluteFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  if (realpath(folder.c_str(), resolved) == nullptr) return {};
  return resolved;
}

}  // namespace kirimine
