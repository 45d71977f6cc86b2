// The lock of a run that may be changing a file, and the exclusive create of
// side files. The lock is an open-file-description lock (F_OFD_SETLK) on one
// byte far past any data: it belongs to the open file, not to the process,
// so that two file systems of one process are two runs as two processes
// are, and the system lets it go when the program dies.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/linux_file_system.h"

namespace kirimine {
namespace {

// Far past the end of any file the program changes, and below the largest
// offset, so that the lock never covers data.
constexpr off_t kLockOffset = 0x7FFFFFFF00000000;
constexpr int kRetryMilliseconds = 20;

void pause(int milliseconds) {
  timespec wait{0, milliseconds * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

struct flock lockRange(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = kLockOffset;
  range.l_len = 1;
  return range;
}

}  // namespace

LinuxFileSystem::LockTry LinuxFileSystem::lockOnce(int fd) {
  struct flock range = lockRange(F_WRLCK);
  int rc;
  do {
    rc = fcntl(fd, F_OFD_SETLK, &range);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) return LockTry::kTaken;
  return errno == EAGAIN || errno == EACCES ? LockTry::kHeldByAnother : LockTry::kCannotLock;
}

// A file system that has no locks at all (some shared folders of a virtual
// machine) grants the change without one: refusing there would leave the
// player unable to change any file, and one run alone is as safe as ever;
// two runs at once are then not kept apart. A handle that only
// reads (a file just made empty) changes nothing and needs no lock; the
// system would not let it take one.
bool LinuxFileSystem::tryLock(int handle, int waitMilliseconds) {
  struct stat info;
  if (!isOpen(handle) || fstat(handle, &info) != 0) return false;
  if (lockedHandles_.count(handle) != 0 || (fcntl(handle, F_GETFL) & O_ACCMODE) == O_RDONLY) return true;
  const FileId id{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  FileLock& lock = locks_[id];
  if (lock.users == 0) {
    const int fd = fcntl(handle, F_DUPFD_CLOEXEC, 0);
    LockTry tried = fd >= 0 ? lockOnce(fd) : LockTry::kHeldByAnother;
    for (int waited = 0; fd >= 0 && tried == LockTry::kHeldByAnother && waited < waitMilliseconds;
         waited += kRetryMilliseconds) {
      pause(kRetryMilliseconds);
      tried = lockOnce(fd);
    }
    if (tried == LockTry::kHeldByAnother) {
      if (fd >= 0) ::close(fd);
      locks_.erase(id);
      return false;
    }
    lock.fd = fd;
  }
  ++lock.users;
  lockedHandles_[handle] = id;
  return true;
}

void LinuxFileSystem::unlock(int handle) {
  auto held = lockedHandles_.find(handle);
  if (held == lockedHandles_.end()) return;
  auto lock = locks_.find(held->second);
  lockedHandles_.erase(held);
  if (lock == locks_.end() || --lock->second.users > 0) return;
  struct flock range = lockRange(F_UNLCK);
  fcntl(lock->second.fd, F_OFD_SETLK, &range);
  ::close(lock->second.fd);
  locks_.erase(lock);
}

// O_EXCL with O_CREAT makes the file only where nothing is at the name, a
// link included, dangling or not; O_NOFOLLOW says so twice.
CreateResult LinuxFileSystem::createNew(const Bytes& path, const Bytes& content) {
  const std::string file = native(path);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? CreateResult::kNameTaken : CreateResult::kFailed;
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  const bool closed = ::close(fd) == 0;
  if (done == content.size() && closed) return CreateResult::kMade;
  // What a full disk let through is no side file.
  ::unlink(file.c_str());
  return CreateResult::kFailed;
}

}  // namespace kirimine
