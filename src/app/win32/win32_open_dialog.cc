#include "app/win32/win32_open_dialog.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "app/core/picked_path.h"
#include "platform/cp932.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"

namespace kirimine {
namespace {

// Long paths fit: the field holds up to the longest path Windows knows.
constexpr DWORD kPathCapacity = 32768;

std::wstring currentDirectory() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(n, L'\0');
  folder.resize(GetCurrentDirectoryW(n, folder.data()));
  return folder;
}

// The program folder as a full path, resolved against the current folder.
std::wstring fullPath(const Bytes& programFolder) {
  std::wstring given = Win32FileSystem::widePath(programFolder.empty() ? Bytes(".") : programFolder);
  DWORD n = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (n == 0) return given;
  std::wstring full(n, L'\0');
  full.resize(GetFullPathNameW(given.c_str(), n, full.data(), nullptr));
  return full;
}

}  // namespace

bool Win32OpenDialog::pick(const Bytes& startFolder, Bytes& chosen) {
  const std::wstring folderBefore = currentDirectory();
  const std::wstring start = fullPath(startFolder);
  std::vector<wchar_t> file(kPathCapacity, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_ != nullptr && IsWindow(owner_) ? owner_ : nullptr;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = kPathCapacity;
  dialog.lpstrInitialDir = start.c_str();
  // A name may be typed that does not exist yet, as in the design dialog.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
  BOOL accepted = GetOpenFileNameW(&dialog);
  SetCurrentDirectoryW(folderBefore.c_str());
  // A dialog the system could not show counts as cancelled.
  if (!accepted) return false;
  std::wstring picked(file.data());
  bool ok = true;
  Bytes path = utf8ToCp932(utf8FromWide(picked), &ok);
  return takePickedPath(path, ok, messages_, chosen);
}

}  // namespace kirimine
