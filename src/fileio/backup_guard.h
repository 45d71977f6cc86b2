// Keeps a copy of a file before the first change a session makes to it, so
// that a change gone wrong can be put back. It sits between the components
// and the real files: every change of a file goes through write or setSize
// on a handle, and the first of them on a file that was there before the
// session first copies the whole file into "backup" (fileio/backup_copies.h).
// Files the session made or wrote whole itself (memory images, listings,
// reports, side files) are its own and are not copied. When no copy can be
// made the change is refused, the player is told which file, and the run
// stops: the file stays as it was.
#pragma once

#include <map>
#include <vector>

#include "fileio/backup_copies.h"
#include "platform/forwarding_file_system.h"

namespace kirimine {

struct ChangedFile {
  Bytes path;   // absolute program path
  Bytes shown;  // as the player sees it: relative to the game folder when inside it
};

class BackupGuard : public ForwardingFileSystem {
 public:
  // The game folder is the real file system's current folder at this time.
  BackupGuard(FileSystem& real, Clock& clock, MessageSink& messages);

  int openExisting(const Bytes& path) override;
  int createTruncate(const Bytes& path) override;
  int write(int handle, const void* src, int n) override;
  int setSize(int handle, std::int64_t size) override;
  int close(int handle) override;
  bool writeWholeFile(const Bytes& path, const Bytes& content) override;
  bool changeRefused() const override { return refused_; }
  void clearRefusal() override { refused_ = false; }

  // The files copied in this session, in the order of their first change.
  const std::vector<ChangedFile>& changedFiles() const { return changed_; }
  BackupCopies& copies() { return copies_; }
  // Puts a copy back (see BackupCopies::restore); the next change of the
  // file in this session copies it again.
  BackupCopies::Restore restore(const Bytes& file, int n);

 private:
  struct FileState {
    bool own = false;     // made or written whole by this session
    bool copied = false;  // copied before its first change
  };
  // The state of the file at a program path, by its absolute form.
  FileState& stateOf(const Bytes& path);
  Bytes absolute(const Bytes& path);
  // Copies the file of the handle before its first change; false when the
  // change must be refused.
  bool keepBeforeChange(int handle);
  void noteChanged(const Bytes& path);
  // Relative to the game folder when inside it, else whole.
  Bytes shownName(const Bytes& path);

  Clock& clock_;
  MessageSink& messages_;
  Bytes gameFolder_;
  BackupCopies copies_;
  std::map<Bytes, FileState> states_;  // by absolute path in lower case
  std::map<int, Bytes> handles_;       // open handle → its absolute path
  std::vector<ChangedFile> changed_;
  bool refused_ = false;
};

}  // namespace kirimine
