#include <cstdlib>

#include "platform/disk_settings_files.h"

namespace kirimine {

// The XDG base directory rule: a relative XDG_CONFIG_HOME is ignored.
std::filesystem::path settingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "kirimine";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config" / "kirimine";
  return {};
}

}  // namespace kirimine
