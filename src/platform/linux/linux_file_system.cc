#include "platform/linux/linux_file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <utility>

#include "platform/cp932.h"
#include "platform/path_map.h"

namespace kirimine {
namespace {

// Reads until n bytes or end of file; -1 on error.
long readFully(int fd, char* dst, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(fd, dst + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

// Writes all n bytes; -1 on error.
long writeFully(int fd, const char* src, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::write(fd, src + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return -1;
    done += static_cast<std::size_t>(put);
  }
  return static_cast<long>(done);
}

void closeQuietly(int fd) {
  // After EINTR the descriptor is already released on Linux; no retry.
  ::close(fd);
}

int whence(SeekFrom from) {
  switch (from) {
    case SeekFrom::Start: return SEEK_SET;
    case SeekFrom::Current: return SEEK_CUR;
    case SeekFrom::End: return SEEK_END;
  }
  return -1;
}

bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

OpenFailure failureOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return OpenFailure::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return OpenFailure::kDenied;
    case ETXTBSY:
    case EBUSY:
      return OpenFailure::kInUse;
    case EISDIR:
      return OpenFailure::kFolder;
    default:
      return OpenFailure::kUnknown;
  }
}

}  // namespace

LinuxFileSystem::LinuxFileSystem(std::string startFolder) : current_(std::move(startFolder)) {
  // A write past a file-size limit (ulimit -f) fails with an error the
  // program reports, as a full disk does, instead of ending the program
  // in the middle of a change.
  signal(SIGXFSZ, SIG_IGN);
}

LinuxFileSystem::~LinuxFileSystem() {
  for (int fd : open_) closeQuietly(fd);
  for (const auto& [id, lock] : locks_) closeQuietly(lock.fd);
}

// A path that starts with the current folder as currentFolder() shows it
// goes on from the folder itself: a name with a character that Shift-JIS
// lacks ("café") is shown with "?" and would not be found again.
std::string LinuxFileSystem::native(const Bytes& path) const {
  const std::size_t inside = startsWithFolder(path, utf8ToCp932(current_));
  return nativePath(inside == Bytes::npos ? path : "." + path.substr(inside), current_);
}

std::string LinuxFileSystem::nativePathOf(const Bytes& path) { return native(path); }

// The file a path resolves to: the whole path when it is there, else its
// folder resolved and its name as given.
Bytes LinuxFileSystem::fileKey(const Bytes& path) {
  const std::string file = native(path);
  if (char* resolved = ::realpath(file.c_str(), nullptr)) {
    std::string key = resolved;
    std::free(resolved);
    return key;
  }
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos || slash == 0) return file;
  char* folder = ::realpath(file.substr(0, slash).c_str(), nullptr);
  if (folder == nullptr) return file;
  std::string key = std::string(folder) + file.substr(slash);
  std::free(folder);
  return key;
}

int LinuxFileSystem::track(int fd) {
  if (fd >= 0) open_.insert(fd);
  return fd < 0 ? -1 : fd;
}

bool LinuxFileSystem::isOpen(int handle) const { return open_.count(handle) != 0; }

int LinuxFileSystem::noteOpen(int fd) {
  if (fd < 0) lastOpenFailure_ = {failureOf(errno), errno};
  return fd;
}

int LinuxFileSystem::openExisting(const Bytes& path) {
  return track(noteOpen(::open(native(path).c_str(), O_RDWR | O_CLOEXEC)));
}

int LinuxFileSystem::createTruncate(const Bytes& path) {
  std::string file = native(path);
  int writer = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (writer < 0) return -1;
  closeQuietly(writer);
  return track(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
}

int LinuxFileSystem::read(int handle, void* dst, int n) {
  if (!isOpen(handle) || n < 0 || (n > 0 && !dst)) return -1;
  return static_cast<int>(readFully(handle, static_cast<char*>(dst), static_cast<std::size_t>(n)));
}

int LinuxFileSystem::write(int handle, const void* src, int n) {
  if (!isOpen(handle) || n < 0 || (n > 0 && !src)) return -1;
  return static_cast<int>(
      writeFully(handle, static_cast<const char*>(src), static_cast<std::size_t>(n)));
}

std::int64_t LinuxFileSystem::seek(int handle, std::int64_t offset, SeekFrom from) {
  if (!isOpen(handle)) return -1;
  off_t position = ::lseek(handle, static_cast<off_t>(offset), whence(from));
  return position < 0 ? -1 : static_cast<std::int64_t>(position);
}

std::int64_t LinuxFileSystem::tell(int handle) { return seek(handle, 0, SeekFrom::Current); }

std::int64_t LinuxFileSystem::length(int handle) {
  struct stat info;
  if (!isOpen(handle) || fstat(handle, &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

std::uint64_t LinuxFileSystem::identity(int handle) {
  struct stat info;
  if (!isOpen(handle) || fstat(handle, &info) != 0) return 0;
  const std::uint64_t id = static_cast<std::uint64_t>(info.st_ino) ^ (static_cast<std::uint64_t>(info.st_dev) << 40);
  return id == 0 ? 1 : id;
}

std::int64_t LinuxFileSystem::modifiedTime(int handle) {
  struct stat info;
  if (!isOpen(handle) || fstat(handle, &info) != 0) return 0;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

int LinuxFileSystem::setSize(int handle, std::int64_t size) {
  if (!isOpen(handle) || size < 0) return -1;
  int rc;
  do {
    rc = ftruncate(handle, static_cast<off_t>(size));
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : -1;
}

int LinuxFileSystem::close(int handle) {
  if (!isOpen(handle)) return -1;
  unlock(handle);
  open_.erase(handle);
  return ::close(handle) == 0 ? 0 : -1;
}

// Only a regular file is a file to open: an empty name would resolve to the
// current folder, and a folder passes stat but fails every open later.
bool LinuxFileSystem::exists(const Bytes& path) {
  struct stat info;
  if (path.empty() || stat(native(path).c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode);
}

bool LinuxFileSystem::readWholeFile(const Bytes& path, Bytes& out) {
  int fd = noteOpen(::open(native(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd < 0) return false;
  Bytes content;
  char buffer[65536];
  long got;
  while ((got = readFully(fd, buffer, sizeof buffer)) > 0) {
    content.append(buffer, static_cast<std::size_t>(got));
  }
  // A folder opens but fails its first read.
  if (got < 0) noteOpen(-1);
  closeQuietly(fd);
  if (got < 0) return false;
  out = std::move(content);
  return true;
}

bool LinuxFileSystem::writeWholeFile(const Bytes& path, const Bytes& content) {
  int fd = ::open(native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = writeFully(fd, content.data(), content.size()) >= 0;
  bool closed = ::close(fd) == 0;
  return written && closed;
}

bool LinuxFileSystem::removeFile(const Bytes& path) { return ::unlink(native(path).c_str()) == 0; }

bool LinuxFileSystem::renameFile(const Bytes& from, const Bytes& to) {
  return ::rename(native(from).c_str(), native(to).c_str()) == 0;
}

Bytes LinuxFileSystem::currentFolder() { return utf8ToCp932(current_); }

bool LinuxFileSystem::setCurrentFolder(const Bytes& path) {
  std::string folder = native(path);
  if (!isFolder(folder)) return false;
  current_ = folder;
  return true;
}

}  // namespace kirimine
