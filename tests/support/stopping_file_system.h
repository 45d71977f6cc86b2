// Files that stop at the Nth change, as a program killed there would: every
// call that changes the disk (create, write, change of size, whole-file
// write, new file, remove, rename, new folder) is counted; the Nth lands only
// in part (a write its first half, a whole-file write or a new file its first
// half under the new name) or not at all, and from then on nothing changes the disk. Reads go on,
// so that the program under test runs to its end as a killed one never
// would, but nothing it does after the stop reaches the disk.
#pragma once

#include <cstdint>

#include "platform/forwarding_file_system.h"

namespace kirimine::testing {

class StoppingFileSystem : public ForwardingFileSystem {
 public:
  // stopAt: the number of the change that is cut (1 = the first); 0 never.
  StoppingFileSystem(FileSystem& real, int stopAt) : ForwardingFileSystem(real), stopAt_(stopAt) {}

  // The changes asked for so far, the cut one and those after it included.
  int changes() const { return changes_; }
  bool stopped() const { return stopAt_ > 0 && changes_ >= stopAt_; }

  int createTruncate(const Bytes& path) override { return next() == Go::kWhole ? real_.createTruncate(path) : -1; }
  int write(int h, const void* src, int n) override {
    switch (next()) {
      case Go::kWhole: return real_.write(h, src, n);
      case Go::kPart: real_.write(h, src, n / 2); return -1;
      case Go::kNone: return -1;
    }
    return -1;
  }
  int setSize(int h, std::int64_t size) override { return next() == Go::kWhole ? real_.setSize(h, size) : -1; }
  bool writeWholeFile(const Bytes& path, const Bytes& content) override {
    switch (next()) {
      case Go::kWhole: return real_.writeWholeFile(path, content);
      case Go::kPart: real_.writeWholeFile(path, content.substr(0, content.size() / 2)); return false;
      case Go::kNone: return false;
    }
    return false;
  }
  CreateResult createNew(const Bytes& path, const Bytes& content) override {
    switch (next()) {
      case Go::kWhole: return real_.createNew(path, content);
      case Go::kPart: real_.createNew(path, content.substr(0, content.size() / 2)); return CreateResult::kFailed;
      case Go::kNone: return CreateResult::kFailed;
    }
    return CreateResult::kFailed;
  }
  bool removeFile(const Bytes& path) override { return next() == Go::kWhole && real_.removeFile(path); }
  bool renameFile(const Bytes& from, const Bytes& to) override {
    return next() == Go::kWhole && real_.renameFile(from, to);
  }
  bool makeFolder(const Bytes& path) override { return next() == Go::kWhole && real_.makeFolder(path); }

 private:
  enum class Go { kWhole, kPart, kNone };
  Go next() {
    ++changes_;
    if (stopAt_ <= 0 || changes_ < stopAt_) return Go::kWhole;
    return changes_ == stopAt_ ? Go::kPart : Go::kNone;
  }

  int stopAt_;
  int changes_ = 0;
};

}  // namespace kirimine::testing
