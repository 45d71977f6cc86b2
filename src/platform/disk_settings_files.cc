/*
 * Reads and writes named settings files in one folder. A read gives the whole file as bytes; a
 * write goes to name.new first and is then renamed onto the name. An empty folder path makes both
 * fail.
 */
#include "platform/disk_settings_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace kirimine {

bool DiskSettingsFiles::read(const Bytes& name, Bytes& content) {
  if (folder_.empty()) return false;
  std::ifstream in(folder_ / name, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Only a stream error gives false; an empty file gives empty content and true.
  return !in.bad();
}

bool DiskSettingsFiles::write(const Bytes& name, const Bytes& content) {
  if (folder_.empty()) return false;
  std::error_code error;
  // This error is ignored: a missing folder shows up as the failed open below.
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path file = folder_ / name;
  std::filesystem::path beside = file;
  beside += ".new";
  {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    // A failed write removes the partial .new file and leaves the old file untouched.
    if (!out.write(content.data(), static_cast<std::streamsize>(content.size())) || !out.flush()) {
      std::filesystem::remove(beside, error);
      return false;
    }
  }
  std::filesystem::rename(beside, file, error);
  if (error) std::filesystem::remove(beside, error);
  return !error;
}

}  // namespace kirimine
