#include "fileio/backup_guard.h"

#include "platform/messages.h"
#include "platform/sjis_bytes.h"

namespace kirimine {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool startsAbsolute(const Bytes& path) {
  if (!path.empty() && isSeparator(path[0])) return true;
  char drive = path.size() >= 2 ? static_cast<char>(path[0] | 0x20) : 0;
  return drive >= 'a' && drive <= 'z' && path[1] == ':';
}

// The parts of a path, "." dropped and ".." taking the part before it away;
// a double-byte character whose second byte is 0x5C stays whole.
std::vector<Bytes> normalParts(const Bytes& path) {
  std::vector<Bytes> parts;
  Bytes part;
  auto endPart = [&] {
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (isSeparator(path[i])) {
      endPart();
      continue;
    }
    part += path[i];
    if (isSjisLeadByte(c) && i + 1 < path.size()) part += path[++i];
  }
  endPart();
  return parts;
}

}  // namespace

BackupGuard::BackupGuard(FileSystem& real, Clock& clock, MessageSink& messages)
    : ForwardingFileSystem(real),
      clock_(clock),
      messages_(messages),
      gameFolder_(real.currentFolder()),
      copies_(real, gameFolder_) {}

Bytes BackupGuard::absolute(const Bytes& path) {
  Bytes full = startsAbsolute(path) ? path : real_.currentFolder() + "\\" + path;
  Bytes result = isSeparator(full[0]) ? "\\" : "";
  std::vector<Bytes> parts = normalParts(full);
  for (std::size_t i = 0; i < parts.size(); ++i) result += (i == 0 ? "" : "\\") + parts[i];
  return result;
}

BackupGuard::FileState& BackupGuard::stateOf(const Bytes& path) { return states_[asciiLowerCase(absolute(path))]; }

int BackupGuard::openExisting(const Bytes& path) {
  int handle = real_.openExisting(path);
  if (handle >= 0) handles_[handle] = absolute(path);
  return handle;
}

int BackupGuard::createTruncate(const Bytes& path) {
  int handle = real_.createTruncate(path);
  if (handle >= 0) {
    stateOf(path).own = true;
    handles_[handle] = absolute(path);
  }
  return handle;
}

bool BackupGuard::writeWholeFile(const Bytes& path, const Bytes& content) {
  bool written = real_.writeWholeFile(path, content);
  if (written) stateOf(path).own = true;
  return written;
}

int BackupGuard::write(int handle, const void* src, int n) {
  if (n > 0 && !keepBeforeChange(handle)) return -1;
  return real_.write(handle, src, n);
}

int BackupGuard::setSize(int handle, std::int64_t size) {
  if (!keepBeforeChange(handle)) return -1;
  return real_.setSize(handle, size);
}

int BackupGuard::close(int handle) {
  handles_.erase(handle);
  return real_.close(handle);
}

bool BackupGuard::keepBeforeChange(int handle) {
  auto open = handles_.find(handle);
  if (open == handles_.end()) return true;  // not a file of ours: the real call answers
  const Bytes& path = open->second;
  FileState& state = stateOf(path);
  if (state.own || state.copied) return true;
  Bytes content;
  if (real_.readWholeFile(path, content) && copies_.keep(path, content, clock_)) {
    state.copied = true;
    noteChanged(path);
    return true;
  }
  if (!refused_) messages_.show(msg::kBackupNotMade + shownName(path));
  refused_ = true;
  return false;
}

Bytes BackupGuard::shownName(const Bytes& path) {
  Bytes folder = asciiLowerCase(absolute(gameFolder_)) + "\\";
  bool inside = asciiLowerCase(path).compare(0, folder.size(), folder) == 0;
  return inside ? path.substr(folder.size()) : path;
}

void BackupGuard::noteChanged(const Bytes& path) { changed_.push_back({path, shownName(path)}); }

BackupCopies::Restore BackupGuard::restore(const Bytes& file, int n) {
  BackupCopies::Restore result = copies_.restore(absolute(file), n, clock_);
  if (BackupCopies::restored(result)) stateOf(file) = FileState{};
  return result;
}

}  // namespace kirimine
