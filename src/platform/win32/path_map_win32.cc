// The kept form of a path the user gives on Windows: it is a Windows path
// already, so it only becomes absolute and Shift-JIS.
#include <windows.h>

#include <string>

#include "platform/path_map.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

// "C:\x" and "\x" (a path on the current drive or a share) are not
// relative to the folder.
bool isRelative(const std::wstring& path) {
  if (path.size() >= 2 && path[1] == L':') return false;
  return path.empty() || (path[0] != L'\\' && path[0] != L'/');
}

}  // namespace

bool keptProgramPath(const std::string& given, const std::string& nativeFolder, Bytes& kept) {
  std::wstring folder = wideFromUtf8(nativeFolder);
  std::wstring path = wideFromUtf8(given);
  if (isRelative(path) && !folder.empty()) path = folder + L"\\" + path;
  std::wstring full(MAX_PATH * 4, L'\0');
  DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (n > 0 && n < full.size()) path = full.substr(0, n);
  kept = cp932FromWide(path);
  return wideFromCp932(kept) == path;
}

}  // namespace kirimine
