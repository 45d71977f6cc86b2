// Files through the Win32 file API. Program paths are Windows paths already;
// their Shift-JIS names reach the wide API through code page 932, so that
// they name the same files on a Windows whose own code page is not Japanese.
// The current folder is the process's current directory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

class Win32FileSystem : public FileSystem {
 public:
  // startFolder: a native folder (UTF-8) made the process's current
  // directory; the directory found before is set again on destruction.
  explicit Win32FileSystem(const std::string& startFolder);
  ~Win32FileSystem() override;
  Win32FileSystem(const Win32FileSystem&) = delete;
  Win32FileSystem& operator=(const Win32FileSystem&) = delete;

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
  const char* lineEnd() const override;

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
  // The wide path of a program path, by way of the current folder itself
  // where the path starts with it.
  static std::wstring widePath(const Bytes& path);
  bool setCurrentFolder(const Bytes& path) override;

 private:
  // A system handle (HANDLE) kept as an integer so that no Windows header
  // reaches the users of this class.
  using SystemHandle = std::uintptr_t;

  int track(SystemHandle file);
  // Keeps the system's reason when an open failed; the handle as it came.
  SystemHandle noteOpen(const Bytes& path, SystemHandle file);
  bool find(int handle, SystemHandle& file) const;

  // The file's volume and index, by which handles of one file share a lock.
  using FileId = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
  struct FileLock {
    SystemHandle file = 0;  // a duplicate of the handle that took it, so that it outlives that handle
    int users = 0;
  };
  bool idOf(SystemHandle file, FileId& id) const;
  std::map<FileId, FileLock> locks_;
  OpenFailureReason lastOpenFailure_;
  std::unordered_map<int, FileId> lockedHandles_;
  bool refused_ = false;

  std::wstring folderBefore_;
  // The files this object opened and has not closed, by the program's
  // handle number; other numbers are refused.
  std::unordered_map<int, SystemHandle> open_;
  int nextHandle_ = 3;
};

}  // namespace kirimine
