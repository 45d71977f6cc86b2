// Keeps a copy of a file before the first change a session makes to it, so
// that a change gone wrong can be put back. It sits between the components
// and the real files: every change of a file goes through write or setSize
// on a handle, and the first of them on a file that was there before the
// session first copies the whole file into "backup" (fileio/backup_copies.h).
// A file that was there before is also copied before the session empties
// it, writes it whole or renames another file over it; a whole write that
// would leave the same bytes writes nothing. Files the session made itself
// (memory images, listings, reports, side files it created) are its own and
// are not copied. A file that someone else wrote since the session last
// changed it (the game saved while the window was open: its length, time or
// identity differ) is copied again before the next change, so that the copy
// holds the player's progress. When no copy can be made the change is
// refused, the player is told which file, and the run stops: the file stays
// as it was.
#pragma once

#include <cstdint>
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
  bool renameFile(const Bytes& from, const Bytes& to) override;
  // A refusal of the core's own (FileSystem::refuseChange) is kept below.
  bool changeRefused() const override { return refused_ || real_.changeRefused(); }
  void clearRefusal() override {
    refused_ = false;
    real_.clearRefusal();
  }

  // The files copied in this session, in the order of their first change.
  const std::vector<ChangedFile>& changedFiles() const { return changed_; }
  BackupCopies& copies() { return copies_; }
  // Puts a copy back (see BackupCopies::restore); the next change of the
  // file in this session copies it again.
  BackupCopies::Restore restore(const Bytes& file, int n);

 private:
  // What tells a file that someone else wrote from the one the session left.
  struct Fingerprint {
    std::uint64_t identity = 0;
    std::int64_t length = -1;
    std::int64_t modified = 0;
    bool operator==(const Fingerprint&) const = default;
  };
  struct FileState {
    bool own = false;     // made by this session
    bool copied = false;  // copied before the session first changed it
    bool listed = false;  // among changedFiles()
    Fingerprint left;     // as the session's last change left it
  };
  // The state of the file at a program path, by the key the system gives.
  FileState& stateOf(const Bytes& path);
  Bytes absolute(const Bytes& path);
  Fingerprint fingerprintOf(int handle);
  Fingerprint fingerprintAt(const Bytes& path);
  bool needsCopy(const FileState& state, const Fingerprint& now) const;
  // Copies the file of the handle before the session changes it; false
  // when the change must be refused.
  bool keepBeforeChange(int handle);
  // The same for a file about to be emptied or replaced whole; true when
  // it is not there.
  bool keepBeforeReplace(const Bytes& path);
  bool keep(const Bytes& path, const Bytes& content);
  void refuse(const Bytes& path);
  void noteChanged(const Bytes& path);
  // After a change of a file that was there: it is the session's to change
  // until someone else writes it.
  void noteLeft(const Bytes& path, const Fingerprint& now);

  Clock& clock_;
  MessageSink& messages_;
  Bytes gameFolder_;
  BackupCopies copies_;
  std::map<Bytes, FileState> states_;  // by FileSystem::fileKey
  std::map<int, Bytes> handles_;       // open handle → its absolute path
  std::vector<ChangedFile> changed_;
  bool refused_ = false;
};

}  // namespace kirimine
