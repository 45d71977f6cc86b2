// Files through POSIX descriptors. Program paths resolve against this
// object's own current folder; the process's working folder is not changed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

class LinuxFileSystem : public FileSystem {
 public:
  // startFolder: a native absolute folder, the first current folder.
  explicit LinuxFileSystem(std::string startFolder);
  ~LinuxFileSystem() override;
  LinuxFileSystem(const LinuxFileSystem&) = delete;
  LinuxFileSystem& operator=(const LinuxFileSystem&) = delete;

  int openExisting(const Bytes& path) override;
  int createTruncate(const Bytes& path) override;
  int read(int handle, void* dst, int n) override;
  int write(int handle, const void* src, int n) override;
  std::int64_t seek(int handle, std::int64_t offset, SeekFrom from) override;
  std::int64_t tell(int handle) override;
  std::int64_t length(int handle) override;
  int setSize(int handle, std::int64_t size) override;
  int close(int handle) override;
  std::uint64_t identity(int handle) override;
  std::int64_t modifiedTime(int handle) override;

  OpenFailureReason lastOpenFailure() const override { return lastOpenFailure_; }

  bool exists(const Bytes& path) override;
  bool readWholeFile(const Bytes& path, Bytes& out) override;
  bool writeWholeFile(const Bytes& path, const Bytes& content) override;
  bool removeFile(const Bytes& path) override;
  bool renameFile(const Bytes& from, const Bytes& to) override;
  bool makeFolder(const Bytes& path) override;
  bool listFiles(const Bytes& folder, std::vector<Bytes>& names) override;
  bool listFolders(const Bytes& folder, std::vector<Bytes>& names) override;
  CreateResult createNew(const Bytes& path, const Bytes& content) override;

  bool changeRefused() const override { return refused_; }
  void clearRefusal() override { refused_ = false; }
  void refuseChange() override { refused_ = true; }
  bool tryLock(int handle, int waitMilliseconds) override;
  void unlock(int handle) override;

  Bytes fileKey(const Bytes& path) override;
  std::string nativePathOf(const Bytes& path) override;
  Bytes currentFolder() override;
  bool setCurrentFolder(const Bytes& path) override;

 private:
  std::string native(const Bytes& path) const;
  bool listEntries(const Bytes& folder, std::vector<Bytes>& names, bool (*wanted)(const std::string& path));
  int track(int fd);
  // Keeps errno's reason when an open failed; the descriptor as it came.
  int noteOpen(int fd);
  bool isOpen(int handle) const;

  // The file's device and inode, by which handles of one file share a lock.
  using FileId = std::pair<std::uint64_t, std::uint64_t>;
  struct FileLock {
    int fd = -1;  // a duplicate of the handle that took it, so that it outlives that handle
    int users = 0;
  };
  // Takes the lock once; false when another open file description holds it.
  enum class LockTry { kTaken, kHeldByAnother, kCannotLock };
  static LockTry lockOnce(int fd);

  std::string current_;
  // Descriptors this object opened and has not closed; others are refused.
  std::unordered_set<int> open_;
  std::map<FileId, FileLock> locks_;
  std::unordered_map<int, FileId> lockedHandles_;
  bool refused_ = false;
  OpenFailureReason lastOpenFailure_;
};

}  // namespace kirimine
