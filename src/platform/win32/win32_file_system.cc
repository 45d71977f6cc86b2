/*
 * Implements the program's file system on Windows. Callers name files by Shift-JIS bytes, widePath
 * turns them into UTF-16 for the wide system calls, and open system handles are kept in open_
 * behind small integer handles that track hands out. A failed open records its cause in
 * lastOpenFailure_, reads and writes loop until every byte is moved, and close drops any lock the
 * handle holds before closing it. The constructor moves the process into a start folder, and the
 * destructor closes every open handle and lock copy and returns to the folder it found.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "platform/path_map.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

// Every open shares read and write access, so the same file can be open through several handles at
// once.
constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

// SystemHandle keeps the HANDLE as an integer, and this casts it back.
HANDLE asHandle(std::uintptr_t file) { return reinterpret_cast<HANDLE>(file); }

// An empty name would open nothing anyway; refusing it early keeps the
// system from resolving it against the current directory.
HANDLE openFile(const Bytes& path, DWORD access, DWORD disposition) {
  if (path.empty()) return INVALID_HANDLE_VALUE;
  return CreateFileW(Win32FileSystem::widePath(path).c_str(), access, kShareReadWrite, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A folder refuses to open as a file with "access denied" too.
OpenFailure failureOf(DWORD error, const Bytes& path) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return OpenFailure::kNotFound;
    case ERROR_ACCESS_DENIED: {
      DWORD attributes = GetFileAttributesW(Win32FileSystem::widePath(path).c_str());
      bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      return folder ? OpenFailure::kFolder : OpenFailure::kDenied;
    }
    // A write-protected medium is reported like missing permission.
    case ERROR_WRITE_PROTECT:
      return OpenFailure::kDenied;
    // Another handle that does not share the file, or a locked range, holds it.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return OpenFailure::kInUse;
    default:
      return OpenFailure::kUnknown;
  }
}

// Reads until n bytes or end of file; -1 on error.
long readFully(HANDLE file, char* dst, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    DWORD got = 0;
    // Each call asks for at most 1 GiB so the count fits in a DWORD; for example, n of 3 GiB takes
    // three calls.
    DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
    if (!ReadFile(file, dst + done, ask, &got, nullptr)) return -1;
    // Zero bytes read means end of file, so the short count is returned instead of looping
    // forever.
    if (got == 0) break;
    done += got;
  }
  return static_cast<long>(done);
}

// Writes all n bytes; -1 on error.
long writeFully(HANDLE file, const char* src, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    DWORD put = 0;
    DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
    // A write that puts zero bytes counts as an error, since looping on it would never end.
    if (!WriteFile(file, src + done, ask, &put, nullptr) || put == 0) return -1;
    done += put;
  }
  return static_cast<long>(done);
}

DWORD moveMethod(SeekFrom from) {
  switch (from) {
    case SeekFrom::Start: return FILE_BEGIN;
    case SeekFrom::Current: return FILE_CURRENT;
    case SeekFrom::End: return FILE_END;
  }
  // Reached only for a SeekFrom value outside the three enumerators.
  return FILE_BEGIN;
}

std::int64_t moveTo(HANDLE file, std::int64_t offset, DWORD method) {
  LARGE_INTEGER distance, position;
  distance.QuadPart = offset;
  // Returns the new absolute position, or -1 when the system refuses the move, such as to before
  // the start.
  if (!SetFilePointerEx(file, distance, &position, method)) return -1;
  return position.QuadPart;
}

std::wstring currentDirectory() {
  // The first call counts the terminating null and the second does not; for C:\a it gives 5 and
  // then 4, so resize drops the null.
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(n, L'\0');
  n = GetCurrentDirectoryW(n, folder.data());
  folder.resize(n);
  return folder;
}

}  // namespace

// A path that starts with the current folder as currentFolder() shows it
// goes on from the folder itself: a name with a character that Shift-JIS
// lacks ("café") is shown with "?" and would not be found again.
std::wstring Win32FileSystem::widePath(const Bytes& path) {
  const std::wstring folder = currentDirectory();
  // When inside is not npos, only the part of path past that offset is converted and joined to the
  // real UTF-16 folder, so any "?" that stands in the shown folder is never read back.
  const std::size_t inside = startsWithFolder(path, cp932FromWide(folder));
  return inside == Bytes::npos ? wideFromCp932(path) : folder + wideFromCp932(path.substr(inside));
}

std::string Win32FileSystem::nativePathOf(const Bytes& path) { return utf8FromWide(widePath(path)); }

// Windows compares names by their letters without case; the full path is
// taken from the system, and only ASCII letters are folded here, so that a
// double-byte character stays itself.
Bytes Win32FileSystem::fileKey(const Bytes& path) {
  const std::wstring wide = widePath(path);
  // Size query first, where n counts the terminating null; a second result of 0 or of n or more
  // keeps the wide path unchanged.
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring full(n, L'\0');
  const DWORD got = n == 0 ? 0 : GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  full = got == 0 || got >= n ? wide : full.substr(0, got);
  for (wchar_t& c : full)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  // The key is the UTF-8 of the folded full path, so a.txt and C:\dir\A.TXT, taken from the folder
  // C:\dir, give the same key.
  return utf8FromWide(full);
}

// folderBefore_ is taken before the move so the destructor can return there; if
// SetCurrentDirectoryW fails, the process stays where it was.
Win32FileSystem::Win32FileSystem(const std::string& startFolder) : folderBefore_(currentDirectory()) {
  if (!startFolder.empty()) SetCurrentDirectoryW(wideFromUtf8(startFolder).c_str());
}

Win32FileSystem::~Win32FileSystem() {
  for (const auto& [handle, file] : open_) CloseHandle(asHandle(file));
  // Lock copies are separate duplicated handles, so they are closed apart from open_.
  for (const auto& [id, lock] : locks_) CloseHandle(asHandle(lock.file));
  SetCurrentDirectoryW(folderBefore_.c_str());
}

int Win32FileSystem::track(SystemHandle file) {
  // An invalid system handle gives -1 and is not tracked. Otherwise numbers below 3 are never
  // handed out, numbers in use are skipped, and the count wraps from INT_MAX back to 3; with 3 and
  // 4 taken and nextHandle_ at 3, the new handle is 5 and nextHandle_ becomes 6.
  if (asHandle(file) == INVALID_HANDLE_VALUE) return -1;
  while (open_.count(nextHandle_) != 0 || nextHandle_ < 3) nextHandle_ = nextHandle_ == INT_MAX ? 3 : nextHandle_ + 1;
  int handle = nextHandle_++;
  open_[handle] = file;
  return handle;
}

bool Win32FileSystem::find(int handle, SystemHandle& file) const {
  auto it = open_.find(handle);
  if (it == open_.end()) return false;
  file = it->second;
  return true;
}

Win32FileSystem::SystemHandle Win32FileSystem::noteOpen(const Bytes& path, SystemHandle file) {
  if (asHandle(file) == INVALID_HANDLE_VALUE) {
    // An empty path never reached CreateFileW, so GetLastError would hold an unrelated error; it
    // is reported as not found instead.
    DWORD error = path.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
    lastOpenFailure_ = {failureOf(error, path), static_cast<long>(error)};
  }
  return file;
}

int Win32FileSystem::openExisting(const Bytes& path) {
  // Opened for both reading and writing, so a read-only file fails here and the cause is recorded
  // in lastOpenFailure_.
  HANDLE file = openFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  return track(noteOpen(path, reinterpret_cast<SystemHandle>(file)));
}

int Win32FileSystem::createTruncate(const Bytes& path) {
  // The file is created or cut to zero through a write handle, which is then closed, and reopened
  // read-only, so the returned handle can only read. Unlike openExisting, neither open goes
  // through noteOpen.
  HANDLE writer = openFile(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (writer == INVALID_HANDLE_VALUE) return -1;
  CloseHandle(writer);
  return track(reinterpret_cast<SystemHandle>(openFile(path, GENERIC_READ, OPEN_EXISTING)));
}

int Win32FileSystem::read(int handle, void* dst, int n) {
  SystemHandle file;
  // A negative count, or a null buffer with a positive count, is refused before any system call; n
  // of zero returns 0.
  if (!find(handle, file) || n < 0 || (n > 0 && !dst)) return -1;
  return static_cast<int>(readFully(asHandle(file), static_cast<char*>(dst), static_cast<std::size_t>(n)));
}

int Win32FileSystem::write(int handle, const void* src, int n) {
  SystemHandle file;
  if (!find(handle, file) || n < 0 || (n > 0 && !src)) return -1;
  return static_cast<int>(writeFully(asHandle(file), static_cast<const char*>(src), static_cast<std::size_t>(n)));
}

std::int64_t Win32FileSystem::seek(int handle, std::int64_t offset, SeekFrom from) {
  SystemHandle file;
  if (!find(handle, file)) return -1;
  return moveTo(asHandle(file), offset, moveMethod(from));
}

// Seeking zero bytes from the current position reports the position without moving it.
std::int64_t Win32FileSystem::tell(int handle) { return seek(handle, 0, SeekFrom::Current); }

std::int64_t Win32FileSystem::length(int handle) {
  SystemHandle file;
  LARGE_INTEGER size;
  if (!find(handle, file) || !GetFileSizeEx(asHandle(file), &size)) return -1;
  return size.QuadPart;
}

std::uint64_t Win32FileSystem::identity(int handle) {
  SystemHandle file;
  BY_HANDLE_FILE_INFORMATION info;
  if (!find(handle, file) || !GetFileInformationByHandle(asHandle(file), &info)) return 0;
  // The 64-bit file index is mixed with the volume serial shifted into the high half, so one index
  // on two volumes gives two values; 0 is kept for failure, and a computed 0 becomes 1.
  const std::uint64_t index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  const std::uint64_t id = index ^ (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 32);
  return id == 0 ? 1 : id;
}

std::int64_t Win32FileSystem::modifiedTime(int handle) {
  SystemHandle file;
  FILETIME written;
  if (!find(handle, file) || !GetFileTime(asHandle(file), nullptr, nullptr, &written)) return 0;
  // The FILETIME halves are joined as one count of 100-nanosecond intervals; 0 when the handle is
  // unknown or the call fails.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime);
}

// Lines written for Windows end in carriage return and line feed.
const char* Win32FileSystem::lineEnd() const { return "\r\n"; }

// The end of the file moves to the new size and the position comes back, as
// a size change keeps the position; an extended part reads as zero bytes.
int Win32FileSystem::setSize(int handle, std::int64_t size) {
  SystemHandle file;
  if (!find(handle, file) || size < 0) return -1;
  HANDLE h = asHandle(file);
  std::int64_t position = moveTo(h, 0, FILE_CURRENT);
  if (position < 0 || moveTo(h, size, FILE_BEGIN) < 0) return -1;
  bool changed = SetEndOfFile(h) != 0;
  // The position is restored even when SetEndOfFile failed, and -1 is returned if either step
  // failed.
  bool back = moveTo(h, position, FILE_BEGIN) >= 0;
  return changed && back ? 0 : -1;
}

int Win32FileSystem::close(int handle) {
  SystemHandle file;
  if (!find(handle, file)) return -1;
  // Any lock this handle holds is dropped before the handle leaves open_, so lockedHandles_ never
  // keeps a number that track could hand out again.
  unlock(handle);
  open_.erase(handle);
  return CloseHandle(asHandle(file)) ? 0 : -1;
}

// Only a regular file is a file to open: a folder has attributes too but
// fails every open later.
bool Win32FileSystem::exists(const Bytes& path) {
  if (path.empty()) return false;
  DWORD attributes = GetFileAttributesW(widePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::readWholeFile(const Bytes& path, Bytes& out) {
  // noteOpen records the cause of a failed open before false is returned.
  HANDLE file = asHandle(noteOpen(path, reinterpret_cast<SystemHandle>(openFile(path, GENERIC_READ, OPEN_EXISTING))));
  if (file == INVALID_HANDLE_VALUE) return false;
  Bytes content;
  // 64 KiB chunks are appended until readFully returns 0 at end of file or -1 on error.
  char buffer[65536];
  long got;
  while ((got = readFully(file, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(got));
  CloseHandle(file);
  // A read error discards what was read, so out keeps its old content.
  if (got < 0) return false;
  out = std::move(content);
  return true;
}

bool Win32FileSystem::writeWholeFile(const Bytes& path, const Bytes& content) {
  // CREATE_ALWAYS truncates an existing file first, and a failed close also counts as failure.
  HANDLE file = openFile(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = writeFully(file, content.data(), content.size()) >= 0;
  bool closed = CloseHandle(file) != 0;
  return written && closed;
}

bool Win32FileSystem::removeFile(const Bytes& path) {
  return !path.empty() && DeleteFileW(widePath(path).c_str()) != 0;
}

bool Win32FileSystem::renameFile(const Bytes& from, const Bytes& to) {
  // MOVEFILE_REPLACE_EXISTING lets the rename overwrite a file already at the target name.
  return !from.empty() && !to.empty() &&
         MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// Characters that CP932 lacks show as "?", which widePath works around for paths that start with
// this text.
Bytes Win32FileSystem::currentFolder() { return cp932FromWide(currentDirectory()); }

bool Win32FileSystem::setCurrentFolder(const Bytes& path) {
  return !path.empty() && SetCurrentDirectoryW(widePath(path).c_str()) != 0;
}

}  // namespace kirimine
