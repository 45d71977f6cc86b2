#include "fileio/buffered_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "fileio/undo_journal.h"
#include "platform/messages.h"

namespace kirimine {

bool mayBeOneFile(const Bytes& keyA, const Bytes& keyB) { return keyA.empty() || keyB.empty() || keyA == keyB; }

BufferedFile::BufferedFile(int windowSize) : windowSize_(std::max(windowSize, 16)) {}

BufferedFile::Window* BufferedFile::find(int handle) {
  for (Window& w : windows_) {
    if (w.handle == handle && handle >= 0) return &w;
  }
  return nullptr;
}

void BufferedFile::forget(Window& w) {
  if (active_ == &w) {
    active_ = nullptr;
    activeHandle_ = -1;
  }
  w.handle = -1;
  noteSharers(w);
  w.identity = 0;
  w.name.clear();
  w.key.clear();
  w.fullPath.clear();
  w.locked = false;
  w.start = w.position = 0;
  w.length = w.dirtyBegin = w.dirtyEnd = 0;
  w.writable = w.wroteWhileActive = false;
  w.originalHeld = false;
  w.writes.clear();
}

// The window goes out in one guarded write. When the disk refuses part of it,
// that write is undone and the blocks are written one by one, as they would
// have been without the window: those before the refusal land, and each block
// refused is counted once and left as before.
bool BufferedFile::flushWindow(FileSystem& fs, Window& w) {
  if (w.dirtyBegin >= w.dirtyEnd) return true;
  findChangedRuns(w);
  int failures = 0;
  switch (writeWindow(fs, w)) {
    case Landed::kWhole:
      break;
    case Landed::kNone:
      failures = writeEachBlock(fs, w);
      break;
    case Landed::kTorn:
      // Not even the old bytes could be put back: the side file left beside
      // the file undoes the write at its next open.
      failures = 1;
      break;
    case Landed::kRefused:
      failures = 1;
      break;
  }
  w.dirtyBegin = w.dirtyEnd = 0;
  w.originalHeld = false;
  w.writes.clear();
  if (failures > 0) {
    // The refused bytes are lost as an unbuffered write's would be; the
    // window, and the others that were given its bytes, no longer mirror the
    // file.
    writeFailures_ += failures;
    w.length = 0;
    dropSharers(w);
  }
  return failures == 0;
}

int BufferedFile::writeEachBlock(FileSystem& fs, Window& w) {
  int failures = 0;
  for (const Run& block : w.writes) {
    if (writeGuarded(fs, w, w.start + block.begin, w.bytes.get() + block.begin, block.end - block.begin) !=
        Landed::kWhole)
      ++failures;
  }
  return failures;
}

// The places where the window's pending bytes differ from the file, compared
// in pieces, so that a window written back with few changes costs a small side
// file and a small write, and one with none costs neither. Only pieces that a
// write covered can differ.
void BufferedFile::findChangedRuns(Window& w) {
  changedRuns_.clear();
  if (!w.originalHeld) return;
  const int heldEnd = std::min(w.dirtyEnd, w.originalLength);
  std::vector<int>& pieces = w.heldPieces;
  if (!std::is_sorted(pieces.begin(), pieces.end())) std::sort(pieces.begin(), pieces.end());
  // A run of changed pieces ends at a piece that is unchanged or not held.
  Run run{-1, -1};
  for (const int piece : pieces) {
    const int at = std::max(piece * kUndoPiece, w.dirtyBegin);
    const int end = std::min((piece + 1) * kUndoPiece, heldEnd);
    if (at >= end) continue;
    const bool differs = std::memcmp(w.bytes.get() + at, w.original.get() + at, static_cast<std::size_t>(end - at)) != 0;
    if (differs && run.begin >= 0 && at == run.end) {
      run.end = end;
      continue;
    }
    if (run.begin >= 0) changedRuns_.push_back(run);
    run = differs ? Run{at, end} : Run{-1, -1};
  }
  if (run.begin >= 0) changedRuns_.push_back(run);
}

BufferedFile::Landed BufferedFile::writeWindow(FileSystem& fs, Window& w) {
  // Blocks written back as they were read change nothing: no side file, no
  // write, and no need to ask the system about the file.
  if (changedRuns_.empty() && pastHeld(w) >= w.dirtyEnd) return Landed::kWhole;
  if (!mayChange(fs, w)) return Landed::kRefused;
  const std::int64_t oldLength = fs.length(w.handle);
  record_.reset(w.name, w.fullPath, fs.identity(w.handle), oldLength);
  bool recorded = oldLength >= 0;
  for (const Run& run : changedRuns_) {
    const int n = run.end - run.begin;
    record_.add(w.start + run.begin, w.original.get() + run.begin, n, w.bytes.get() + run.begin, n);
  }
  // Bytes past what the window held at its first write keep their old value
  // on disk only.
  const int rest = pastHeld(w);
  if (recorded && rest < w.dirtyEnd)
    recorded = recordFromDisk(fs, w.handle, w.start + rest, w.bytes.get() + rest, w.dirtyEnd - rest, oldLength);
  if (!keepRecord(fs, w, recorded)) return Landed::kRefused;
  return settle(fs, w.handle, writeChangedRuns(fs, w));
}

BufferedFile::Landed BufferedFile::writeGuarded(FileSystem& fs, Window& w, std::int64_t offset,
                                                const std::uint8_t* src, int n) {
  if (!mayChange(fs, w)) return Landed::kRefused;
  const std::int64_t oldLength = fs.length(w.handle);
  record_.reset(w.name, w.fullPath, fs.identity(w.handle), oldLength);
  const bool recorded = oldLength >= 0 && offset >= 0 && recordFromDisk(fs, w.handle, offset, src, n, oldLength);
  if (!keepRecord(fs, w, recorded)) return Landed::kRefused;
  const bool landed = fs.seek(w.handle, offset, SeekFrom::Start) >= 0 && fs.write(w.handle, src, n) == n;
  return settle(fs, w.handle, landed);
}

// The guard never lets a write go ahead without its side file: old bytes
// that cannot be read, or a side file that cannot be made, refuse the change.
bool BufferedFile::keepRecord(FileSystem& fs, const Window& w, bool recorded) {
  return (recorded && record_.keep(fs)) || refuse(fs, w, msg::kSideFileNotMade);
}

// A write that landed whole no longer needs its old bytes; one cut short is
// undone at once from the bytes held here, so that the file holds no
// half-written block.
BufferedFile::Landed BufferedFile::settle(FileSystem& fs, int handle, bool landed) {
  if (landed) {
    record_.drop(fs);
    return Landed::kWhole;
  }
  if (!record_.playBack(fs, handle)) return Landed::kTorn;
  record_.drop(fs);
  return Landed::kNone;
}

// The lock is taken once per handle and kept until it closes. A run that
// takes it anew may have read the file while another run was changing it:
// what its windows hold must still be on disk, or writing back a block it
// read would undo the other run's change of it.
bool BufferedFile::mayChange(FileSystem& fs, Window& w) {
  // A file refused once stays refused until the run ends (the refusal is
  // cleared when the next run begins): the blocks the run goes on to read
  // before it stops would otherwise land, a part of a change told as failed.
  if (!fs.changeRefused()) refusedFiles_.clear();
  if (std::find(refusedFiles_.begin(), refusedFiles_.end(), w.key) != refusedFiles_.end())
    return refuse(fs, w, msg::kChangeBusy);
  if (w.locked) return true;
  const bool heldAlready = sharerLocked(w);
  // A run refused once is ending: it does not wait again.
  const int wait = fs.changeRefused() ? 0 : kChangeLockWaitMilliseconds;
  if (!fs.tryLock(w.handle, wait)) return refuse(fs, w, msg::kChangeBusy);
  if (!heldAlready && !windowsStillOnDisk(fs, w)) {
    fs.unlock(w.handle);
    return refuse(fs, w, msg::kChangedSinceRead);
  }
  w.locked = true;
  return true;
}

bool BufferedFile::sharerLocked(const Window& w) const {
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    if ((w.sameFile >> k & 1u) != 0 && windows_[k].locked) return true;
  }
  return false;
}

// Only a window that holds pending bytes can differ from the file by this
// run's doing, and such a window is locked already; the others were read
// from the file and are compared with it.
bool BufferedFile::windowsStillOnDisk(FileSystem& fs, const Window& w) {
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    const Window& v = windows_[k];
    const bool mayHold = &v == &w || ((w.sameFile | w.mayShare) >> k & 1u) != 0;
    if (mayHold && v.handle >= 0 && v.dirtyBegin >= v.dirtyEnd && !stillOnDisk(fs, v)) return false;
  }
  return true;
}

// A window that read less than its size met the end of the file, which must
// still be there.
bool BufferedFile::stillOnDisk(FileSystem& fs, const Window& v) {
  if (v.length <= 0) return true;
  const int want = v.length < windowSize_ ? v.length + 1 : v.length;
  undoScratch_.resize(static_cast<std::size_t>(want));
  if (fs.seek(v.handle, v.start, SeekFrom::Start) < 0) return false;
  return fs.read(v.handle, undoScratch_.data(), want) == v.length &&
         std::memcmp(undoScratch_.data(), v.bytes.get(), static_cast<std::size_t>(v.length)) == 0;
}

bool BufferedFile::refuse(FileSystem& fs, const Window& w, const char* why) {
  if (!fs.changeRefused() && refusal_.empty()) refusal_ = why + w.name;
  fs.refuseChange();
  if (std::find(refusedFiles_.begin(), refusedFiles_.end(), w.key) == refusedFiles_.end())
    refusedFiles_.push_back(w.key);
  return false;
}

Bytes BufferedFile::takeRefusal() {
  Bytes why;
  why.swap(refusal_);
  return why;
}

// Writes the changed runs and every byte past what the window held at its
// first write. Runs a few pieces apart go out as one write, since the bytes
// between them are as on disk and a call costs more than copying them.
bool BufferedFile::writeChangedRuns(FileSystem& fs, Window& w) {
  constexpr int kJoinGap = 8 * kUndoPiece;
  const int restBegin = pastHeld(w);
  if (restBegin < w.dirtyEnd) changedRuns_.push_back({restBegin, w.dirtyEnd});
  std::size_t i = 0;
  while (i < changedRuns_.size()) {
    const int begin = changedRuns_[i].begin;
    int end = changedRuns_[i].end;
    while (++i < changedRuns_.size() && changedRuns_[i].begin - end <= kJoinGap) end = changedRuns_[i].end;
    const int n = end - begin;
    if (fs.seek(w.handle, w.start + begin, SeekFrom::Start) < 0 || fs.write(w.handle, w.bytes.get() + begin, n) != n)
      return false;
  }
  return true;
}

int BufferedFile::pastHeld(const Window& w) {
  return std::max(w.dirtyBegin, w.originalHeld ? w.originalLength : 0);
}

bool BufferedFile::recordFromDisk(FileSystem& fs, int handle, std::int64_t offset, const std::uint8_t* now, int n,
                                  std::int64_t oldLength) {
  const int oldN = static_cast<int>(std::clamp<std::int64_t>(oldLength - offset, 0, n));
  undoScratch_.resize(static_cast<std::size_t>(oldN));
  if (oldN > 0 && (fs.seek(handle, offset, SeekFrom::Start) < 0 || fs.read(handle, undoScratch_.data(), oldN) != oldN))
    return false;
  record_.add(offset, undoScratch_.data(), oldN, now, n);
  return true;
}

// The pieces of the window that a write is about to cover, as they are on
// disk, so that the side file can name what changes. They are kept piece by
// piece, so a window with one changed block does not copy all of itself.
void BufferedFile::holdOriginal(Window& w, int begin, int end) {
  if (!w.originalHeld) {
    if (!w.original) w.original = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(windowSize_));
    w.pieceHeld.assign(static_cast<std::size_t>((windowSize_ + kUndoPiece - 1) / kUndoPiece), false);
    w.heldPieces.clear();
    w.originalLength = w.length;
    w.originalHeld = true;
  }
  end = std::min(end, w.originalLength);
  for (int piece = begin / kUndoPiece; piece * kUndoPiece < end; ++piece) {
    if (w.pieceHeld[static_cast<std::size_t>(piece)]) continue;
    const int at = piece * kUndoPiece;
    const int n = std::min(at + kUndoPiece, w.originalLength) - at;
    std::memcpy(w.original.get() + at, w.bytes.get() + at, static_cast<std::size_t>(n));
    w.pieceHeld[static_cast<std::size_t>(piece)] = true;
    w.heldPieces.push_back(piece);
  }
}

void BufferedFile::dropWindow(FileSystem& fs, Window& w) {
  flushWindow(fs, w);
  w.length = 0;
}

void BufferedFile::flushAll(FileSystem& fs) {
  for (Window& w : windows_) {
    if (w.handle >= 0) flushWindow(fs, w);
  }
}

bool BufferedFile::hasPendingWrites() const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [](const Window& w) { return w.handle >= 0 && w.dirtyBegin < w.dirtyEnd; });
}

int BufferedFile::takeWriteFailures() {
  int n = writeFailures_;
  writeFailures_ = 0;
  return n;
}

namespace {

std::uint64_t load64(const void* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether n bytes are equal. A block of 8 to 16 bytes, which a scan of small
// blocks writes back once per block, is compared as two words that may
// overlap rather than through a call.
bool sameBytes(const std::uint8_t* a, const void* b, int n) {
  const auto* c = static_cast<const std::uint8_t*>(b);
  if (n < 8 || n > 16) return std::memcmp(a, c, static_cast<std::size_t>(n)) == 0;
  return load64(a) == load64(c) && load64(a + n - 8) == load64(c + n - 8);
}

unsigned withBit(unsigned mask, std::size_t k, bool on) { return on ? mask | (1u << k) : mask & ~(1u << k); }
bool hasBit(unsigned mask, std::size_t k) { return (mask >> k & 1u) != 0; }

}  // namespace

// Which windows hold the file of w, or may, on both sides; a window whose
// slot is free shares with none. The same identity and a name that may be the
// same make one file: both, so that two files whose identities happen to
// mix to one number are not taken for one. The same identity alone (another
// name for the file) or a name alone (no identity) may be one file.
void BufferedFile::noteSharers(Window& w) {
  const auto self = static_cast<std::size_t>(&w - windows_.data());
  w.sameFile = w.mayShare = 0;
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    Window& other = windows_[k];
    const bool open = k != self && w.handle >= 0 && other.handle >= 0;
    const bool known = w.identity != 0 && other.identity != 0;
    const bool sameName = open && mayBeOneFile(other.key, w.key);
    const bool sameIdentity = open && known && w.identity == other.identity;
    const bool same = sameName && sameIdentity;
    const bool may = !same && (sameIdentity || (sameName && !known));
    w.sameFile = withBit(w.sameFile, k, same);
    w.mayShare = withBit(w.mayShare, k, may);
    other.sameFile = withBit(other.sameFile, self, same);
    other.mayShare = withBit(other.mayShare, self, may);
  }
}

void BufferedFile::flushSharers(FileSystem& fs, Window& w) {
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    Window& other = windows_[k];
    if (hasBit(w.sameFile | w.mayShare, k) && other.dirtyBegin < other.dirtyEnd) flushWindow(fs, other);
  }
}

void BufferedFile::patchSharers(const Window& w, std::int64_t position, const std::uint8_t* src, int n) {
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    if (hasBit(w.sameFile, k)) patch(windows_[k], position, src, n);
  }
}

void BufferedFile::dropSharers(Window& w) {
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    if (hasBit(w.sameFile | w.mayShare, k)) windows_[k].length = 0;
  }
}

std::int64_t BufferedFile::pendingEnd(const Window& w) const {
  std::int64_t end = 0;
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    const Window& other = windows_[k];
    const bool mayHold = &other == &w || hasBit(w.sameFile | w.mayShare, k);
    if (mayHold && other.dirtyBegin < other.dirtyEnd) end = std::max(end, other.start + other.length);
  }
  return end;
}

void BufferedFile::leave(FileSystem& fs, Window& w) {
  if (!w.wroteWhileActive) return;
  w.wroteWhileActive = false;
  if (w.mayShare == 0) return;
  flushWindow(fs, w);
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    if (hasBit(w.mayShare, k)) dropWindow(fs, windows_[k]);
  }
}

BufferedFile::Window* BufferedFile::freeSlot(FileSystem& fs) {
  Window* slot = nullptr;
  for (Window& w : windows_) {
    if (w.handle < 0) return &w;
    if (slot == nullptr || w.lastUse < slot->lastUse) slot = &w;
  }
  release(fs, slot->handle);
  return slot;
}

void BufferedFile::adopt(FileSystem& fs, int handle, const Bytes& name) {
  if (handle < 0) return;
  // The number was closed behind our back and handed out again: what was
  // kept for it belongs to a file that is gone.
  if (Window* stale = find(handle)) forget(*stale);
  // The new handle reads the file from disk: every pending byte goes first.
  flushAll(fs);
  Window* w = freeSlot(fs);
  if (!w->bytes) w->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(windowSize_));
  w->handle = handle;
  w->name = name;
  w->key = name.empty() ? Bytes() : fs.fileKey(name);
  w->fullPath = fullPathOf(fs, name);
  w->identity = fs.identity(handle);
  w->lastUse = ++useClock_;
  noteSharers(*w);
}

BufferedFile::Window* BufferedFile::windowFor(FileSystem& fs, int handle) {
  if (active_ != nullptr && handle == activeHandle_) return active_;
  if (active_ != nullptr) leave(fs, *active_);
  active_ = nullptr;
  activeHandle_ = -1;
  Window* w = find(handle);
  if (w == nullptr) {
    // A handle opened elsewhere: its file is not known, so it is taken to
    // share every file. A handle the system does not know stays unbuffered.
    std::int64_t position = fs.tell(handle);
    if (position < 0) return nullptr;
    adopt(fs, handle, Bytes());
    w = find(handle);
    w->start = w->position = position;
  }
  w->lastUse = ++useClock_;
  active_ = w;
  activeHandle_ = handle;
  return w;
}

bool BufferedFile::refill(FileSystem& fs, Window& w, std::int64_t position) {
  flushWindow(fs, w);
  flushSharers(fs, w);
  w.start = position;
  w.length = 0;
  if (fs.seek(w.handle, position, SeekFrom::Start) < 0) return false;
  changing(w.bytes.get(), w.bytes.get() + windowSize_);
  int got = fs.read(w.handle, w.bytes.get(), windowSize_);
  if (got < 0) return false;
  w.length = got;
  return true;
}

int BufferedFile::readOutside(FileSystem& fs, int handle, void* dst, int n) {
  if (n <= 0 || dst == nullptr) return fs.read(handle, dst, n);
  Window* w = windowFor(fs, handle);
  if (w == nullptr) return fs.read(handle, dst, n);
  if (n > halfWindow_) return readDirect(fs, *w, dst, n);
  int got = -1;
  if (const std::uint8_t* at = takeFromWindow(fs, *w, n, got)) std::memcpy(dst, at, static_cast<std::size_t>(got));
  return got;
}

int BufferedFile::readIntoOutside(FileSystem& fs, int handle, BlockBuffer& buffer, int n) {
  if (n <= 0 || n > halfWindow_) return readOutside(fs, handle, buffer.data(), n);
  Window* w = windowFor(fs, handle);
  if (w == nullptr) return fs.read(handle, buffer.data(), n);
  int got = -1;
  if (const std::uint8_t* at = takeFromWindow(fs, *w, n, got)) buffer.lend(at, static_cast<std::size_t>(got));
  return got;
}

const std::uint8_t* BufferedFile::takeFromWindow(FileSystem& fs, Window& w, int n, int& got) {
  std::int64_t offset = w.position - w.start;
  if (offset < 0 || offset + n > w.length) {
    // A new window starts at the block, so that the block can be written
    // back without leaving it.
    got = -1;
    if (!refill(fs, w, w.position)) return nullptr;
    offset = 0;
  }
  got = static_cast<int>(std::min<std::int64_t>(n, w.length - offset));
  w.position += got;
  return w.bytes.get() + offset;
}

void BufferedFile::addBorrower(const BlockBuffer& buffer) {
  for (const BlockBuffer*& slot : borrowers_) {
    if (slot == nullptr || slot == &buffer) {
      slot = &buffer;
      return;
    }
  }
}

void BufferedFile::changing(const std::uint8_t* begin, const std::uint8_t* end) const {
  for (const BlockBuffer* buffer : borrowers_) {
    if (buffer != nullptr) buffer->windowChanging(begin, end);
  }
}

int BufferedFile::write(FileSystem& fs, int handle, const void* src, int n) {
  if (n <= 0 || src == nullptr) return fs.write(handle, src, n);
  Window* w = windowFor(fs, handle);
  if (w == nullptr) return fs.write(handle, src, n);
  // Bytes written back as the window holds them change nothing: finding the
  // changed pieces would drop them at the flush, so they are not held,
  // copied or counted as pending (a scan writes many blocks back so). Nor do
  // they need a first write to the system to learn whether the handle can
  // write: the only handles opened for reading are those of files just made
  // empty, whose windows hold no bytes to match.
  std::int64_t offset = w->position - w->start;
  if (offset >= 0 && offset + n <= w->length && sameBytes(w->bytes.get() + offset, src, n)) {
    w->position += n;
    return n;
  }
  // Until a write has succeeded the handle may be read-only: the first write
  // goes to the system, so that it fails at this call as it always did.
  if (!w->writable || n > halfWindow_) return writeDirect(fs, *w, src, n);
  // The other windows' pending bytes land first, as they were written first,
  // and the bytes held as on disk are then so.
  if (w->dirtyBegin >= w->dirtyEnd && (w->sameFile | w->mayShare) != 0) {
    flushSharers(fs, *w);
    offset = w->position - w->start;
  }
  if (offset < 0 || offset > w->length || offset + n > windowSize_) {
    flushWindow(fs, *w);
    w->start = w->position;
    w->length = 0;
    offset = 0;
  }
  int begin = static_cast<int>(offset), end = begin + n;
  holdOriginal(*w, begin, end);
  changing(w->bytes.get() + begin, w->bytes.get() + end);
  std::memcpy(w->bytes.get() + begin, src, static_cast<std::size_t>(n));
  if (w->dirtyBegin >= w->dirtyEnd) {
    w->dirtyBegin = begin;
    w->dirtyEnd = end;
  } else {
    w->dirtyBegin = std::min(w->dirtyBegin, begin);
    w->dirtyEnd = std::max(w->dirtyEnd, end);
  }
  w->writes.push_back({begin, end});
  w->length = std::max(w->length, end);
  if (w->sameFile != 0) patchSharers(*w, w->position, static_cast<const std::uint8_t*>(src), n);
  w->position += n;
  w->wroteWhileActive = true;
  return n;
}

int BufferedFile::readDirect(FileSystem& fs, Window& w, void* dst, int n) {
  flushWindow(fs, w);
  flushSharers(fs, w);
  if (fs.seek(w.handle, w.position, SeekFrom::Start) < 0) return -1;
  int got = fs.read(w.handle, dst, n);
  w.position = got >= 0 ? w.position + got : std::max<std::int64_t>(fs.tell(w.handle), 0);
  return got;
}

int BufferedFile::writeDirect(FileSystem& fs, Window& w, const void* src, int n) {
  flushWindow(fs, w);
  flushSharers(fs, w);
  const auto* bytes = static_cast<const std::uint8_t*>(src);
  const Landed landed = writeGuarded(fs, w, w.position, bytes, n);
  w.wroteWhileActive = true;
  if (landed != Landed::kWhole) {
    dropSharers(w);
    // A write that fell short was undone, so nothing of it landed; the
    // position passes the refused block as it does when a window's write is
    // refused, so that a scan goes on to the next block instead of stepping
    // on the refused one again. One that could not be undone leaves the
    // position where the system has it.
    w.length = 0;
    const bool nothingLanded = landed == Landed::kNone || landed == Landed::kRefused;
    w.position = nothingLanded ? w.position + n : std::max<std::int64_t>(fs.tell(w.handle), 0);
    fs.seek(w.handle, w.position, SeekFrom::Start);
    return -1;
  }
  patch(w, w.position, bytes, n);
  patchSharers(w, w.position, bytes, n);
  w.position += n;
  w.writable = true;
  return n;
}

// Bytes written past the window are copied into the part of it they cover.
void BufferedFile::patch(Window& w, std::int64_t position, const std::uint8_t* src, int n) {
  std::int64_t from = std::max(position, w.start);
  std::int64_t to = std::min(position + n, w.start + w.length);
  if (from >= to) return;
  // The window was written out before the direct write, or holds no pending
  // bytes as another window of its file does, so no original bytes are held
  // that would now be out of date.
  std::uint8_t* at = w.bytes.get() + (from - w.start);
  changing(at, at + (to - from));
  std::memcpy(at, src + (from - position), static_cast<std::size_t>(to - from));
}

std::int64_t BufferedFile::seekOutside(FileSystem& fs, int handle, std::int64_t offset, SeekFrom from) {
  Window* w = windowFor(fs, handle);
  if (w == nullptr) return fs.seek(handle, offset, from);
  std::int64_t target = offset;
  if (from == SeekFrom::End) {
    flushWindow(fs, *w);
    flushSharers(fs, *w);
    std::int64_t r = fs.seek(handle, offset, from);
    if (r >= 0) w->position = r;
    return r;
  }
  if (from == SeekFrom::Current) {
    // Past the largest offset the system fails the seek too.
    if (offset > 0 && w->position > std::numeric_limits<std::int64_t>::max() - offset) return -1;
    target = w->position + offset;
  }
  if (target < 0) return -1;
  // A position up to one already reached, or inside the window's reach, is
  // one the system accepts; a farther one is left to the system to judge.
  if (target <= std::max(w->position, w->start + windowSize_)) {
    w->position = target;
    return target;
  }
  std::int64_t r = fs.seek(handle, target, SeekFrom::Start);
  if (r >= 0) w->position = r;
  return r;
}

std::int64_t BufferedFile::tellOutside(FileSystem& fs, int handle) {
  Window* w = windowFor(fs, handle);
  return w == nullptr ? fs.tell(handle) : w->position;
}

std::int64_t BufferedFile::length(FileSystem& fs, int handle) {
  Window* w = windowFor(fs, handle);
  std::int64_t n = fs.length(handle);
  // Bytes written past the old end may still be in a window of the file.
  if (w != nullptr && n >= 0) n = std::max(n, pendingEnd(*w));
  return n;
}

bool BufferedFile::flush(FileSystem& fs, int handle) {
  Window* w = find(handle);
  if (w == nullptr) return true;
  const int failuresBefore = writeFailures_;
  flushWindow(fs, *w);
  flushSharers(fs, *w);
  return writeFailures_ == failuresBefore;
}

bool BufferedFile::anyOpen() const {
  return std::any_of(windows_.begin(), windows_.end(), [](const Window& w) { return w.handle >= 0; });
}

// The key is asked for only when a window is open: a slot that reads a file
// no window holds costs no lookup of its path.
void BufferedFile::flushFile(FileSystem& fs, const Bytes& name) {
  if (!anyOpen()) return;
  const Bytes key = name.empty() ? Bytes() : fs.fileKey(name);
  for (Window& w : windows_) {
    if (w.handle >= 0 && mayBeOneFile(w.key, key)) flushWindow(fs, w);
  }
}

void BufferedFile::dropFile(FileSystem& fs, const Bytes& name) {
  if (!anyOpen()) return;
  const Bytes key = name.empty() ? Bytes() : fs.fileKey(name);
  for (Window& w : windows_) {
    if (w.handle >= 0 && mayBeOneFile(w.key, key)) dropWindow(fs, w);
  }
}

// The windows that may hold the handle's file are known by its key and by
// the identities of the open handles, which also tell another name of it.
void BufferedFile::flushFileOf(FileSystem& fs, int handle) {
  Window* w = find(handle);
  if (w == nullptr) return flushFile(fs, Bytes());
  flushWindow(fs, *w);
  flushSharers(fs, *w);
}

void BufferedFile::dropFileOf(FileSystem& fs, int handle) {
  Window* w = find(handle);
  if (w == nullptr) return dropFile(fs, Bytes());
  dropWindow(fs, *w);
  for (std::size_t k = 0; k < windows_.size(); ++k) {
    if (((w->sameFile | w->mayShare) >> k & 1u) != 0) dropWindow(fs, windows_[k]);
  }
}

void BufferedFile::release(FileSystem& fs, int handle) {
  Window* w = find(handle);
  if (w == nullptr) return;
  leave(fs, *w);
  flushWindow(fs, *w);
  fs.seek(handle, w->position, SeekFrom::Start);
  forget(*w);
}

int BufferedFile::close(FileSystem& fs, int handle) {
  int failuresBefore = writeFailures_;
  if (Window* w = find(handle)) {
    leave(fs, *w);
    flushWindow(fs, *w);
    forget(*w);
  }
  int result = fs.close(handle);
  return writeFailures_ == failuresBefore ? result : -1;
}

}  // namespace kirimine
