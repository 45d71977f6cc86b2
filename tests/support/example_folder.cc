/*
 * Locates the built example folder, copies it into a scratch folder, and rewrites one memory
 * program so that it names a test's own game.
 */
#include "support/example_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kirimine::testing {

std::filesystem::path exampleFolder() {
#ifdef KIRIMINE_EXAMPLE_DIR
  return KIRIMINE_EXAMPLE_DIR;
#else
  const char* given = std::getenv("KIRIMINE_EXAMPLE_DIR");
  // With neither the macro nor the variable set, the path is empty, and the throwing
  // std::filesystem::copy below then fails the test.
  return given != nullptr ? std::filesystem::u8path(given) : std::filesystem::path();
#endif
}

void copyExampleInto(const ScratchFolder& folder) {
  std::filesystem::copy(exampleFolder(), folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

bool nameTheGameIn(const ScratchFolder& folder, const std::string& program, const std::string& gameName) {
  const std::string file = "def/avt5" + program + ".def";
  // The plain source comes from the source tree. Only the first mention of the shipped name is
  // replaced, and the result overwrites the copied stored program.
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

}  // namespace kirimine::testing
