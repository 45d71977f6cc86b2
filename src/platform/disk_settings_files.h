// The program's own small text files in a folder on disk: on each system the
// folder that system keeps programs' settings in (settingsFolder), in tests
// a scratch folder.
#pragma once

#include <filesystem>
#include <utility>

#include "platform/platform.h"

namespace kirimine {

// $XDG_CONFIG_HOME/kirimine or ~/.config/kirimine on Linux,
// %APPDATA%\kirimine on Windows; empty when the system names no such place.
// Each system's implementation lies in its own folder.
std::filesystem::path settingsFolder();

class DiskSettingsFiles : public SettingsFiles {
 public:
  explicit DiskSettingsFiles(std::filesystem::path folder = settingsFolder()) : folder_(std::move(folder)) {}
  bool read(const Bytes& name, Bytes& content) override;
  // Written beside the file and renamed over it, so that a program that
  // stops half way leaves the old file whole.
  bool write(const Bytes& name, const Bytes& content) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace kirimine
