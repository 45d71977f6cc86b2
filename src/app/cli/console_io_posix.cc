#include <poll.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "app/cli/console_io.h"

namespace kirimine {

// A terminal here takes UTF-8 as it is.
std::vector<std::string> commandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void prepareStandardStreams() {}

bool standardInputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

// A terminal in its usual line mode makes stdin readable at Enter only.
bool enterPressedWithin(int milliseconds) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, milliseconds) != 1) return false;
  char line[256];
  (void)!read(STDIN_FILENO, line, sizeof line);
  return true;
}

std::string absoluteFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  if (realpath(folder.c_str(), resolved) == nullptr) return {};
  return resolved;
}

}  // namespace kirimine
