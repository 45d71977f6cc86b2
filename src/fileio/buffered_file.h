// A window of each open file kept in memory, so that a scan that reads every
// block of a file with its own call, and writes a changed block back where it
// was read, costs a system call per window instead of one per block.
//
// Every call answers exactly as the same call on the FileSystem would: a read
// sees what was written before it, tell reports the logical position, a short
// read at the end of the file returns fewer bytes, the length counts data
// written past the old end, and a read through one handle sees what was
// written through another on the same file. Written bytes stay in the window
// until it is replaced, until the handle closes, until another window of the
// file reads or writes the file itself, or until another component may use
// the file; a flush that fails is counted for the caller to report.
//
// One run changes a file at a time. Before its first change of a file a run
// takes the file's lock (FileSystem::tryLock), waiting a short while for
// another run to let go, and keeps it until the handle is closed, so that no
// other run writes between its windows; and what its windows read of the file
// before must still be on disk, so that it never writes back bytes another
// run has changed since. Otherwise, and when no side file can be made, the
// change is refused: the file stays as it was, the file system is told
// (refuseChange, which stops the run) and the reason is kept for the caller
// to show.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fileio/block_buffer.h"
#include "fileio/undo_journal.h"
#include "platform/platform.h"

namespace kirimine {

inline constexpr int kFileWindowSize = 1024 * 1024;
inline constexpr int kBufferedHandleCount = 4;
// Pending bytes are compared with the file in pieces of this size: only the
// pieces that differ are kept in the side file and written.
inline constexpr int kUndoPiece = 256;
// How long a run waits for another run to let go of a file it wants to change.
inline constexpr int kChangeLockWaitMilliseconds = 2000;

class BufferedFile {
 public:
  explicit BufferedFile(int windowSize = kFileWindowSize);
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // A handle just opened (at position 0) on the file of this program path.
  void adopt(FileSystem& fs, int handle, const Bytes& name);

  // The FileSystem's calls; a handle the FileSystem does not know is passed
  // straight through, so it fails exactly as before. A block inside the
  // window of the handle in use is copied here without a call.
  int read(FileSystem& fs, int handle, void* dst, int n) {
    if (Window* w = inWindow(handle, n); w != nullptr && dst != nullptr && w->position - w->start + n <= w->length) {
      std::memcpy(dst, w->bytes.get() + (w->position - w->start), static_cast<std::size_t>(n));
      w->position += n;
      return n;
    }
    return readOutside(fs, handle, dst, n);
  }
  // As read into the buffer, but a block inside the window is lent to it
  // rather than copied (see block_buffer.h).
  int readInto(FileSystem& fs, int handle, BlockBuffer& buffer, int n) {
    return lendFromWindow(handle, buffer, n) ? n : readIntoOutside(fs, handle, buffer, n);
  }
  // The part of readInto that needs no system: true when the n bytes were
  // inside the window of the handle in use and are now lent.
  bool lendFromWindow(int handle, BlockBuffer& buffer, int n) {
    Window* w = inWindow(handle, n);
    if (w == nullptr || w->position - w->start + n > w->length) return false;
    buffer.lend(w->bytes.get() + (w->position - w->start), static_cast<std::size_t>(n));
    w->position += n;
    return true;
  }
  // The window's bytes from the handle's position on, for a caller that
  // looks at several blocks in place before it reads them: where they start
  // and how many there are (0 when the window does not hold the position).
  // They stay as they are until the next call on this object.
  const std::uint8_t* bytesAhead(int handle, int& count) {
    Window* w = inWindow(handle, 1);
    // The distance is taken in 64 bits: a position gigabytes past the window
    // must give no bytes, not a count wrapped into range.
    const std::int64_t offset = w == nullptr ? 0 : w->position - w->start;
    count = w == nullptr || offset >= w->length ? 0 : static_cast<int>(w->length - offset);
    return count == 0 ? nullptr : w->bytes.get() + offset;
  }
  // A buffer that may be lent window bytes: it is told before they change.
  void addBorrower(const BlockBuffer& buffer);
  int write(FileSystem& fs, int handle, const void* src, int n);
  // A seek inside the window's reach of the handle in use needs no system.
  std::int64_t seek(FileSystem& fs, int handle, std::int64_t offset, SeekFrom from) {
    if (Window* w = inUse(handle); w != nullptr && from != SeekFrom::End) {
      const bool withinReach = from == SeekFrom::Start || (offset >= -windowSize_ && offset <= windowSize_);
      const std::int64_t target = from == SeekFrom::Start ? offset : w->position + offset;
      if (withinReach && target >= 0 && target <= std::max(w->position, w->start + windowSize_)) {
        w->position = target;
        return target;
      }
    }
    return seekOutside(fs, handle, offset, from);
  }
  std::int64_t tell(FileSystem& fs, int handle) {
    Window* w = inUse(handle);
    return w != nullptr ? w->position : tellOutside(fs, handle);
  }
  std::int64_t length(FileSystem& fs, int handle);
  // Writes out and forgets the handle's window, then closes it; -1 when
  // either fails.
  int close(FileSystem& fs, int handle);

  // Writes out the handle's pending bytes, and those of the other windows
  // that may hold its file; false when that failed.
  bool flush(FileSystem& fs, int handle);
  // Before another handle or component reads or changes the named file:
  // every window that may hold it writes out its pending bytes.
  void flushFile(FileSystem& fs, const Bytes& name);
  // After another handle or component changed the named file: the windows
  // that may hold it are written out and dropped.
  void dropFile(FileSystem& fs, const Bytes& name);
  // The same, for the file a handle was opened on.
  void flushFileOf(FileSystem& fs, int handle);
  void dropFileOf(FileSystem& fs, int handle);
  // The handle is about to be closed or used elsewhere: its pending bytes are
  // written, the system's position is set to the logical one, and its state
  // is forgotten.
  void release(FileSystem& fs, int handle);
  // Writes out every pending byte.
  void flushAll(FileSystem& fs);
  bool hasPendingWrites() const;

  // Flushes that failed since the last call.
  int writeFailures() const { return writeFailures_; }
  int takeWriteFailures();
  // Why a change was refused since the last call (a message followed by the
  // file's name), to be shown once; empty when none was, or when the file
  // system had been told of a refusal already.
  bool hasRefusal() const { return !refusal_.empty(); }
  Bytes takeRefusal();

 private:
  struct Window;
  // The window of the handle in use when a block of n bytes may be inside it.
  Window* inWindow(int handle, int n) {
    bool fits = active_ != nullptr && handle == activeHandle_ && n > 0 && n <= halfWindow_ &&
                active_->position >= active_->start;
    return fits ? active_ : nullptr;
  }
  Window* inUse(int handle) { return handle == activeHandle_ ? active_ : nullptr; }
  bool anyOpen() const;
  std::int64_t seekOutside(FileSystem& fs, int handle, std::int64_t offset, SeekFrom from);
  std::int64_t tellOutside(FileSystem& fs, int handle);
  int readOutside(FileSystem& fs, int handle, void* dst, int n);
  int readIntoOutside(FileSystem& fs, int handle, BlockBuffer& buffer, int n);
  // Where the next n bytes of the window are, after a refill when it does
  // not hold them; the position passes them. got is what a read returns;
  // nullptr when the refill failed.
  const std::uint8_t* takeFromWindow(FileSystem& fs, Window& w, int n, int& got);
  // Bytes [begin, end) of a window are about to change.
  void changing(const std::uint8_t* begin, const std::uint8_t* end) const;
  Window* windowFor(FileSystem& fs, int handle);
  Window* find(int handle);
  Window* freeSlot(FileSystem& fs);
  // Windows known to hold one file are kept as the file reads with the
  // pending bytes of all: a write into one is copied into the others where
  // they hold those bytes, and only one window of a file holds pending bytes
  // at a time. So a switch between two handles on one file costs nothing, and
  // a window goes to the system only after the others' pending bytes went
  // out. Windows that may hold the file but are not known to (the system
  // could not tell) are kept apart as before: see leave.
  void noteSharers(Window& w);
  void flushSharers(FileSystem& fs, Window& w);
  void patchSharers(const Window& w, std::int64_t position, const std::uint8_t* src, int n);
  void dropSharers(Window& w);
  // Where the pending bytes of the handle's file end; 0 when none are.
  std::int64_t pendingEnd(const Window& w) const;
  // A window that wrote while in use hands the file over to the windows that
  // may hold it but cannot be given its bytes: its bytes go out and theirs
  // are dropped, so that they read what it wrote.
  void leave(FileSystem& fs, Window& w);
  bool flushWindow(FileSystem& fs, Window& w);
  void dropWindow(FileSystem& fs, Window& w);
  void forget(Window& w);
  bool refill(FileSystem& fs, Window& w, std::int64_t position);
  int readDirect(FileSystem& fs, Window& w, void* dst, int n);
  int writeDirect(FileSystem& fs, Window& w, const void* src, int n);
  void findChangedRuns(Window& w);
  // How much of a guarded write is on disk after it: all, none (undone), an
  // unknown part (left for the side file to undo at the next open), or none
  // because it was refused before it began.
  enum class Landed { kWhole, kNone, kTorn, kRefused };
  // Whether this run may change the file of w now: it holds the file's lock
  // or takes it, and (when it had not held it) every window that may hold the
  // file is still as the file is. Refuses the change otherwise.
  bool mayChange(FileSystem& fs, Window& w);
  bool sharerLocked(const Window& w) const;
  // Whether the windows that may hold the file of w, and hold no pending
  // bytes, still hold what the file holds.
  bool windowsStillOnDisk(FileSystem& fs, const Window& w);
  bool stillOnDisk(FileSystem& fs, const Window& v);
  // Tells the file system that the change is refused and keeps why; false.
  bool refuse(FileSystem& fs, const Window& w, const char* why);
  // Keeps the side file of record_; refuses the change when none was made.
  bool keepRecord(FileSystem& fs, const Window& w, bool recorded);
  Landed writeWindow(FileSystem& fs, Window& w);
  bool writeChangedRuns(FileSystem& fs, Window& w);
  // Writes the window's blocks one by one; the number refused.
  int writeEachBlock(FileSystem& fs, Window& w);
  Landed writeGuarded(FileSystem& fs, Window& w, std::int64_t offset, const std::uint8_t* src, int n);
  // Ends the guarded write of record_.
  Landed settle(FileSystem& fs, int handle, bool landed);
  // Where the pending bytes past what the window held at its first write begin.
  static int pastHeld(const Window& w);
  // Adds to record_ the bytes about to go to [offset, offset + n), with the
  // old ones they replace read from the file.
  bool recordFromDisk(FileSystem& fs, int handle, std::int64_t offset, const std::uint8_t* now, int n,
                      std::int64_t oldLength);
  void holdOriginal(Window& w, int begin, int end);
  void patch(Window& w, std::int64_t position, const std::uint8_t* src, int n);

  struct Run {
    int begin, end;
  };
  struct Window {
    int handle = -1;  // -1: the slot is free
    Bytes name;       // the program path; empty when not known
    Bytes key;        // the file's key (FileSystem::fileKey); empty when not known
    Bytes fullPath;   // what a side file records (fullPathOf)
    bool locked = false;  // the run holds the file's lock through this handle
    std::unique_ptr<std::uint8_t[]> bytes;
    // The pieces of bytes[0..originalLength) that a write since the last flush
    // covers, as they are on disk; pieces no write covered are unchanged.
    std::unique_ptr<std::uint8_t[]> original;
    std::vector<bool> pieceHeld;
    // The held pieces in the order they were first held, so that finding
    // what changed visits only them rather than every piece of the window.
    std::vector<int> heldPieces;
    int originalLength = 0;
    bool originalHeld = false;  // set at the first write since the last flush
    std::int64_t start = 0;     // file offset of bytes[0]
    int length = 0;             // bytes[0..length) mirror the file
    int dirtyBegin = 0;         // bytes[dirtyBegin..dirtyEnd) are not written yet
    int dirtyEnd = 0;
    std::int64_t position = 0;  // the logical position
    bool writable = false;      // a write through the handle has succeeded
    std::uint64_t identity = 0;  // the system's identity of the file; 0 when unknown
    unsigned sameFile = 0;       // bit k: windows_[k] holds the same file
    unsigned mayShare = 0;       // bit k: windows_[k] may hold it (see noteSharers)
    bool wroteWhileActive = false;
    std::vector<Run> writes;    // each write since the last flush, in order
    std::uint64_t lastUse = 0;
  };

  const int windowSize_;
  const int halfWindow_ = windowSize_ / 2;
  std::array<Window, kBufferedHandleCount> windows_;
  Window* active_ = nullptr;
  int activeHandle_ = -1;
  std::uint64_t useClock_ = 0;
  int writeFailures_ = 0;
  Bytes refusal_;
  std::vector<Bytes> refusedFiles_;  // the keys of the files refused in this run
  UndoRecord record_;  // of the write being guarded; kept for its memory
  std::vector<std::uint8_t> undoScratch_;  // old bytes of the write being guarded
  std::vector<Run> changedRuns_;  // of the window being written out
  std::array<const BlockBuffer*, 2> borrowers_{};
};

// Whether two files known by their keys (FileSystem::fileKey) may be one: an
// unknown (empty) key may be any file; two keys are one file only when they
// are equal, as the system compares names. Another name for one file (a
// link, a short name) gives another key: the identities of the open handles
// tell those (see noteSharers).
bool mayBeOneFile(const Bytes& keyA, const Bytes& keyB);

}  // namespace kirimine
