#include <windows.h>

#include <string>

#include "platform/disk_settings_files.h"

namespace kirimine {

// The roaming application data folder, as %APPDATA% names it.
std::filesystem::path settingsFolder() {
  DWORD n = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (n == 0) return {};
  std::wstring folder(n, L'\0');
  folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), n));
  if (folder.empty()) return {};
  return std::filesystem::path(folder) / L"kirimine";
}

}  // namespace kirimine
