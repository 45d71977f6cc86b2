/*
 * Wraps the real file system so that an existing file is kept as a backup copy before the session
 * first changes, truncates, replaces or renames over it. Each file has a FileState, keyed by the
 * system's file key, recording whether the session made it, whether its copy is taken, and the
 * fingerprint it was left with. handles_ maps open handles to absolute paths so that write and
 * setSize can find that state. When a copy cannot be made the change is refused, and a message
 * names the first refused file.
 */
#include "fileio/backup_guard.h"

#include "fileio/program_path.h"
#include "platform/messages.h"

namespace kirimine {

BackupGuard::BackupGuard(FileSystem& real, Clock& clock, MessageSink& messages)
    : ForwardingFileSystem(real),
      clock_(clock),
      messages_(messages),
      gameFolder_(real.currentFolder()),
      copies_(real, gameFolder_) {}

Bytes BackupGuard::absolute(const Bytes& path) { return absoluteProgramPath(path, real_.currentFolder()); }

BackupGuard::FileState& BackupGuard::stateOf(const Bytes& path) { return states_[real_.fileKey(path)]; }

BackupGuard::Fingerprint BackupGuard::fingerprintOf(int handle) {
  return {real_.identity(handle), real_.length(handle), real_.modifiedTime(handle)};
}

BackupGuard::Fingerprint BackupGuard::fingerprintAt(const Bytes& path) {
  const int handle = real_.openExisting(path);
  if (handle < 0) return {};
  const Fingerprint now = fingerprintOf(handle);
  real_.close(handle);
  return now;
}

// A file the session cannot look at again (no fingerprint) counts as left
// as it was: it is not copied a second time on a guess.
bool BackupGuard::needsCopy(const FileState& state, const Fingerprint& now) const {
  // A file the session created needs no copy. After the first copy, another is taken only when
  // both lengths are known and the fingerprints differ, meaning the file changed by other means
  // since the session left it: left at length 100 and now at 120, it is copied again.
  if (state.own) return false;
  if (!state.copied) return true;
  return state.left.length >= 0 && now.length >= 0 && !(now == state.left);
}

void BackupGuard::noteLeft(const Bytes& path, const Fingerprint& now) {
  FileState& state = stateOf(path);
  if (!state.own) state.left = now;
}

int BackupGuard::openExisting(const Bytes& path) {
  int handle = real_.openExisting(path);
  if (handle >= 0) handles_[handle] = absolute(path);
  return handle;
}

int BackupGuard::createTruncate(const Bytes& path) {
  const bool there = real_.exists(path);
  // An existing file is copied before it is truncated; if the copy fails, nothing is opened and -1
  // is returned.
  if (there && !keepBeforeReplace(path)) return -1;
  int handle = real_.createTruncate(path);
  if (handle < 0) return handle;
  handles_[handle] = absolute(path);
  if (there) noteLeft(path, fingerprintOf(handle));
  else stateOf(path).own = true;
  return handle;
}

bool BackupGuard::writeWholeFile(const Bytes& path, const Bytes& content) {
  const bool there = real_.exists(path);
  Bytes present;
  // Identical content writes nothing and takes no copy.
  if (there && real_.readWholeFile(path, present) && present == content) return true;  // nothing would change
  if (there && !keepBeforeReplace(path)) return false;
  if (!real_.writeWholeFile(path, content)) return false;
  if (there) noteLeft(path, fingerprintAt(path));
  else stateOf(path).own = true;
  return true;
}

bool BackupGuard::renameFile(const Bytes& from, const Bytes& to) {
  const bool there = real_.exists(to);
  if (there && !keepBeforeReplace(to)) return false;
  if (!real_.renameFile(from, to)) return false;
  if (there) noteLeft(to, fingerprintAt(to));
  else stateOf(to).own = stateOf(from).own;
  return true;
}

int BackupGuard::write(int handle, const void* src, int n) {
  // Only a write of at least one byte triggers a copy. Afterwards the left fingerprint is updated,
  // so the session's own later writes are not taken for outside changes.
  if (n > 0 && !keepBeforeChange(handle)) return -1;
  const int put = real_.write(handle, src, n);
  if (put > 0) {
    auto open = handles_.find(handle);
    if (open != handles_.end()) noteLeft(open->second, fingerprintOf(handle));
  }
  return put;
}

int BackupGuard::setSize(int handle, std::int64_t size) {
  if (!keepBeforeChange(handle)) return -1;
  const int result = real_.setSize(handle, size);
  auto open = handles_.find(handle);
  if (result == 0 && open != handles_.end()) noteLeft(open->second, fingerprintOf(handle));
  return result;
}

int BackupGuard::close(int handle) {
  handles_.erase(handle);
  return real_.close(handle);
}

bool BackupGuard::keepBeforeChange(int handle) {
  auto open = handles_.find(handle);
  if (open == handles_.end()) return true;  // not a file of ours: the real call answers
  const Bytes& path = open->second;
  if (!needsCopy(stateOf(path), fingerprintOf(handle))) return true;
  Bytes content;
  if (real_.readWholeFile(path, content) && keep(path, content)) return true;
  refuse(path);
  return false;
}

bool BackupGuard::keepBeforeReplace(const Bytes& path) {
  if (!needsCopy(stateOf(path), fingerprintAt(path))) return true;
  Bytes content;
  if (real_.readWholeFile(path, content) && keep(path, content)) return true;
  refuse(path);
  return false;
}

// An empty file loses nothing when it changes: it needs no copy.
bool BackupGuard::keep(const Bytes& path, const Bytes& content) {
  FileState& state = stateOf(path);
  if (!content.empty()) {
    if (!copies_.keep(path, content, clock_)) return false;
    // noteChanged records each file once, the first time a copy of it is kept.
    if (!state.listed) noteChanged(absolute(path));
    state.listed = true;
  }
  state.copied = true;
  return true;
}

void BackupGuard::refuse(const Bytes& path) {
  // Only the first refusal in the guard's life is shown.
  if (!refused_) messages_.show(msg::kBackupNotMade + copies_.shownName(path));
  refused_ = true;
}

void BackupGuard::noteChanged(const Bytes& path) { changed_.push_back({path, copies_.shownName(path)}); }

BackupCopies::Restore BackupGuard::restore(const Bytes& file, int n) {
  BackupCopies::Restore result = copies_.restore(absolute(file), n, clock_);
  // After a successful restore the file's state starts over, so its next change is copied again.
  if (BackupCopies::restored(result)) stateOf(file) = FileState{};
  return result;
}

}  // namespace kirimine
