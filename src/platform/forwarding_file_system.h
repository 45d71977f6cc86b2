// A file system that passes every call on to another one; a wrapper
// overrides only the calls it watches or changes.
#pragma once

#include "platform/platform.h"

namespace kirimine {

class ForwardingFileSystem : public FileSystem {
 public:
  // Holds a reference only, so the wrapped system must outlive the wrapper.
  explicit ForwardingFileSystem(FileSystem& real) : real_(real) {}
  int openExisting(const Bytes& path) override { return real_.openExisting(path); }
  int createTruncate(const Bytes& path) override { return real_.createTruncate(path); }
  // Handles pass through exactly as real_ gave them out; the wrapper keeps no handle table of its
  // own.
  int read(int h, void* dst, int n) override { return real_.read(h, dst, n); }
  int write(int h, const void* src, int n) override { return real_.write(h, src, n); }
  std::int64_t seek(int h, std::int64_t offset, SeekFrom from) override { return real_.seek(h, offset, from); }
  std::int64_t tell(int h) override { return real_.tell(h); }
  std::int64_t length(int h) override { return real_.length(h); }
  int setSize(int h, std::int64_t size) override { return real_.setSize(h, size); }
  int close(int h) override { return real_.close(h); }
  std::uint64_t identity(int h) override { return real_.identity(h); }
  std::int64_t modifiedTime(int h) override { return real_.modifiedTime(h); }
  const char* lineEnd() const override { return real_.lineEnd(); }
  bool exists(const Bytes& path) override { return real_.exists(path); }
  bool readWholeFile(const Bytes& path, Bytes& out) override { return real_.readWholeFile(path, out); }
  // The reason reported is real_'s, so a wrapper that refuses an open without calling real_ has to
  // override this too.
  OpenFailureReason lastOpenFailure() const override { return real_.lastOpenFailure(); }
  bool writeWholeFile(const Bytes& path, const Bytes& content) override { return real_.writeWholeFile(path, content); }
  bool removeFile(const Bytes& path) override { return real_.removeFile(path); }
  bool renameFile(const Bytes& from, const Bytes& to) override { return real_.renameFile(from, to); }
  bool makeFolder(const Bytes& path) override { return real_.makeFolder(path); }
  bool listFiles(const Bytes& folder, std::vector<Bytes>& names) override { return real_.listFiles(folder, names); }
  bool listFolders(const Bytes& folder, std::vector<Bytes>& names) override {
    return real_.listFolders(folder, names);
  }
  // The refusal state lives in real_, so these three calls see one state through any number of
  // wrappers.
  bool changeRefused() const override { return real_.changeRefused(); }
  void clearRefusal() override { real_.clearRefusal(); }
  void refuseChange() override { real_.refuseChange(); }
  bool tryLock(int h, int waitMilliseconds) override { return real_.tryLock(h, waitMilliseconds); }
  void unlock(int h) override { real_.unlock(h); }
  // Creating a file with its content is a single call on real_, so a wrapper that watches writes
  // must watch it here as well as in write and writeWholeFile.
  CreateResult createNew(const Bytes& path, const Bytes& content) override { return real_.createNew(path, content); }
  Bytes fileKey(const Bytes& path) override { return real_.fileKey(path); }
  std::string nativePathOf(const Bytes& path) override { return real_.nativePathOf(path); }
  Bytes currentFolder() override { return real_.currentFolder(); }
  bool setCurrentFolder(const Bytes& path) override { return real_.setCurrentFolder(path); }

 protected:
  // Protected so that an overriding call can do its own work and then forward to the wrapped
  // system.
  FileSystem& real_;
};

}  // namespace kirimine
