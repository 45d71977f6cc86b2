// The lock of a run that may be changing a file, and the exclusive create of
// side files. The lock is LockFileEx on one byte far past any data, so that
// reads and writes of the file never meet it; the system lets it go when the
// program dies.
#include <windows.h>

#include <algorithm>

#include "platform/win32/win32_file_system.h"

namespace kirimine {
namespace {

// Far past the end of any file the program changes.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kRetryMilliseconds = 20;

HANDLE asHandle(std::uintptr_t file) { return reinterpret_cast<HANDLE>(file); }

OVERLAPPED lockRange() {
  OVERLAPPED range{};
  range.Offset = 0;
  range.OffsetHigh = kLockOffsetHigh;
  return range;
}

bool lockOnce(HANDLE file) {
  OVERLAPPED range = lockRange();
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range) != 0;
}

}  // namespace

bool Win32FileSystem::idOf(SystemHandle file, FileId& id) const {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(asHandle(file), &info)) return false;
  id = FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

bool Win32FileSystem::tryLock(int handle, int waitMilliseconds) {
  SystemHandle file;
  FileId id;
  if (!find(handle, file) || !idOf(file, id)) return false;
  if (lockedHandles_.count(handle) != 0) return true;
  FileLock& lock = locks_[id];
  if (lock.users == 0) {
    HANDLE copy = nullptr;
    const HANDLE self = GetCurrentProcess();
    bool taken = DuplicateHandle(self, asHandle(file), self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) && lockOnce(copy);
    for (int waited = 0; copy != nullptr && !taken && waited < waitMilliseconds; waited += kRetryMilliseconds) {
      Sleep(kRetryMilliseconds);
      taken = lockOnce(copy);
    }
    if (!taken) {
      if (copy != nullptr) CloseHandle(copy);
      locks_.erase(id);
      return false;
    }
    lock.file = reinterpret_cast<SystemHandle>(copy);
  }
  ++lock.users;
  lockedHandles_[handle] = id;
  return true;
}

void Win32FileSystem::unlock(int handle) {
  auto held = lockedHandles_.find(handle);
  if (held == lockedHandles_.end()) return;
  auto lock = locks_.find(held->second);
  lockedHandles_.erase(held);
  if (lock == locks_.end() || --lock->second.users > 0) return;
  OVERLAPPED range = lockRange();
  UnlockFileEx(asHandle(lock->second.file), 0, 1, 0, &range);
  CloseHandle(asHandle(lock->second.file));
  locks_.erase(lock);
}

// CREATE_NEW makes the file only where nothing is at the name; a link there
// is not followed but counts as taken.
CreateResult Win32FileSystem::createNew(const Bytes& path, const Bytes& content) {
  if (path.empty()) return CreateResult::kFailed;
  const std::wstring wide = widePath(path);
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES ? CreateResult::kNameTaken : CreateResult::kFailed;
  std::size_t done = 0;
  while (done < content.size()) {
    DWORD put = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
    if (!WriteFile(file, content.data() + done, ask, &put, nullptr) || put == 0) break;
    done += put;
  }
  const bool closed = CloseHandle(file) != 0;
  if (done == content.size() && closed) return CreateResult::kMade;
  // What a full disk let through is no side file.
  DeleteFileW(wide.c_str());
  return CreateResult::kFailed;
}

}  // namespace kirimine
