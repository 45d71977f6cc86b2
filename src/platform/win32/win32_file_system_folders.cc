// The folder operations of the Win32 file system: making a folder and listing
// the files or the folders in one.
#include <windows.h>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"

namespace kirimine {

bool Win32FileSystem::makeFolder(const Bytes& path) {
  if (path.empty()) return false;
  std::wstring folder = widePath(path);
  if (CreateDirectoryW(folder.c_str(), nullptr) != 0) return true;
  DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// The names of the entries of a folder that are folders or, if not
// `folders`, files; "." and ".." left out.
bool listEntries(const std::wstring& folder, std::vector<Bytes>& names, bool folders) {
  names.clear();
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring name = found.cFileName;
    const bool folderEntry = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folderEntry == folders && name != L"." && name != L"..") names.push_back(cp932FromWide(name));
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
  return true;
}

}  // namespace

bool Win32FileSystem::listFiles(const Bytes& folder, std::vector<Bytes>& names) {
  return listEntries(widePath(folder.empty() ? Bytes(".") : folder), names, false);
}

bool Win32FileSystem::listFolders(const Bytes& folder, std::vector<Bytes>& names) {
  return listEntries(widePath(folder.empty() ? Bytes(".") : folder), names, true);
}

}  // namespace kirimine
