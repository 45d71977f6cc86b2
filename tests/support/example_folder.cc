#include "support/example_folder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kirimine::testing {

void copyExampleInto(const ScratchFolder& folder) {
  std::filesystem::copy(KIRIMINE_EXAMPLE_DIR, folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

bool nameTheGameIn(const ScratchFolder& folder, const std::string& program, const std::string& gameName) {
  const std::string file = "def/avt5" + program + ".def";
  std::ifstream in(std::string(KIRIMINE_SOURCE_DIR) + "/examples/game/" + file, std::ios::binary);
  std::ostringstream plain;
  plain << in.rdbuf();
  std::string text = plain.str();
  const std::string shipped = "prc kirimine-demo-game";
  const std::size_t at = text.find(shipped);
  if (at == std::string::npos) return false;
  folder.write(file, storedForm(text.replace(at, shipped.size(), "prc " + gameName)));
  return true;
}

bool mayReadChildrenOfOthers() {
  FILE* f = std::fopen("/proc/sys/kernel/yama/ptrace_scope", "r");
  if (f == nullptr) return true;
  const int c = std::fgetc(f);
  std::fclose(f);
  return c == '0' || (c != '3' && geteuid() == 0);
}

}  // namespace kirimine::testing
