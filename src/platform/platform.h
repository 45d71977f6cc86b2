// The services of the operating system that the core uses, as narrow interfaces.
// The core sees only these; each system has its own implementation (linux/ and
// win32/) and tests use recording fakes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kirimine {

// Texts inside the program are byte strings: Shift-JIS (CP932) game texts,
// captions and messages pass through unchanged and are converted only at the
// edges (screen, terminal, native file names).
using Bytes = std::string;

// Every message box of the system goes through this one sink. Showing is
// modal: it returns when the user has closed the box.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const Bytes& text) = 0;
  // A fixed message with a line that says more (which file, and why): a
  // box shows it as its second line.
  virtual void showDetailed(const Bytes& text, const Bytes& detail) { show(text + "\n" + detail); }
};

enum class SeekFrom { Start, Current, End };

// Why a file could not be opened, as far as the system says.
enum class OpenFailure { kUnknown, kNotFound, kDenied, kInUse, kFolder };
struct OpenFailureReason {
  OpenFailure kind = OpenFailure::kUnknown;
  long systemCode = 0;  // errno or GetLastError(); 0 when not known
};

// What an exclusive create found: the file made with the content, the name
// taken already (by a file, a folder or a link, wherever it points), or a
// failure (the folder refuses new files, the disk is full).
enum class CreateResult { kMade, kNameTaken, kFailed };

// Binary files by handle, and a few whole-file helpers. Paths are program
// paths: Windows style, Shift-JIS, relative to the current folder.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing file for reading and writing; never creates. -1 on failure.
  virtual int openExisting(const Bytes& path) = 0;
  // Creates the file or cuts it to 0 bytes; the handle reads only. -1 on failure.
  virtual int createTruncate(const Bytes& path) = 0;
  // Bytes transferred, or -1 on failure.
  virtual int read(int handle, void* dst, int n) = 0;
  virtual int write(int handle, const void* src, int n) = 0;
  // The new position, or -1 on failure.
  virtual std::int64_t seek(int handle, std::int64_t offset, SeekFrom from) = 0;
  virtual std::int64_t tell(int handle) = 0;
  // The length in bytes, or -1 on failure.
  virtual std::int64_t length(int handle) = 0;
  // Cuts or extends with zero bytes, keeping the position; 0 or -1.
  virtual int setSize(int handle, std::int64_t size) = 0;
  virtual int close(int handle) = 0;
  // What tells the open file from another one that later took its name (on
  // Linux its device and inode); 0 when the system cannot tell.
  virtual std::uint64_t identity(int /*handle*/) { return 0; }
  // When the file was last written, in the system's own units; 0 when the
  // system cannot tell. Only compared with itself: with the length and the
  // identity it tells a file someone else wrote since.
  virtual std::int64_t modifiedTime(int /*handle*/) { return 0; }
  // The line end of text files written for people (listings, reports, the
  // menu caption files): the system's own, so that its editors show them.
  virtual const char* lineEnd() const { return "\n"; }
  // Why the last openExisting or readWholeFile that failed did so.
  virtual OpenFailureReason lastOpenFailure() const { return {}; }

  // True for a regular file only: a folder or an empty name is no file.
  virtual bool exists(const Bytes& path) = 0;
  // Whole-file read; false when the file cannot be opened.
  virtual bool readWholeFile(const Bytes& path, Bytes& out) = 0;
  // Creates or replaces a file with the given bytes; false on failure.
  virtual bool writeWholeFile(const Bytes& path, const Bytes& content) = 0;
  // Removes a file; false when it could not be removed (or was not there).
  virtual bool removeFile(const Bytes& path) = 0;
  // Puts the file `from` in the place of `to` in one step, replacing the
  // file there: at any stop, `to` is the one file or the other. Both must
  // lie on one disk (beside each other); false when it failed, and both are
  // then as they were.
  virtual bool renameFile(const Bytes& from, const Bytes& to) = 0;
  // Makes the folder when it is not there; true when it is there afterwards.
  virtual bool makeFolder(const Bytes& path) = 0;
  // The names of the regular files in a folder (no folders); false when the
  // folder cannot be read.
  virtual bool listFiles(const Bytes& folder, std::vector<Bytes>& names) = 0;
  // The names of the folders in a folder ("." and ".." left out); false when
  // the folder cannot be read.
  virtual bool listFolders(const Bytes& folder, std::vector<Bytes>& names) = 0;
  // A file system that keeps a copy of a file before its first change sets
  // this when it had to refuse a change because no copy could be made: the
  // run stops. Cleared when a run begins.
  virtual bool changeRefused() const { return false; }
  virtual void clearRefusal() {}
  // The core refused a change for a reason of its own (another run is
  // changing the file, no side file can be made): the run stops as above.
  // A system that keeps no refusal ignores it.
  virtual void refuseChange() {}

  // The lock that tells other runs this one may be changing the open file:
  // an advisory lock far past any data, so that it never stands in the way
  // of reading or writing the file. Held until unlock or until the handle is
  // closed, and let go by the system when the program dies; handles of one
  // file system share it. Taken within waitMilliseconds (retrying while
  // another run holds it), else false. A system that cannot lock grants it.
  virtual bool tryLock(int /*handle*/, int /*waitMilliseconds*/) { return true; }
  virtual void unlock(int /*handle*/) {}

  // Makes a new file with the given bytes, never over anything already at
  // the name and never through a link. The default, for systems without
  // links, looks before it writes.
  virtual CreateResult createNew(const Bytes& path, const Bytes& content) {
    if (exists(path)) return CreateResult::kNameTaken;
    if (writeWholeFile(path, content)) return CreateResult::kMade;
    removeFile(path);
    return CreateResult::kFailed;
  }

  // A key that two paths share exactly when they name one file as this
  // system finds files: on Windows the full path with the ASCII letters
  // folded (never the second byte of a double-byte character), on Linux the
  // path with its folders and links resolved and its case kept. For
  // comparing only; it is no path to open.
  virtual Bytes fileKey(const Bytes& path) = 0;
  // The native path (UTF-8) of a program path, for a front end's dialogs.
  virtual std::string nativePathOf(const Bytes& path) = 0;

  // The current folder, against which relative program paths resolve. A
  // path that starts with it reaches the folder itself even where its name
  // has a character outside Shift-JIS (shown there as "?").
  virtual Bytes currentFolder() = 0;
  virtual bool setCurrentFolder(const Bytes& path) = 0;
};

// The local time, for the names of the copies kept before a change.
class Clock {
 public:
  virtual ~Clock() = default;
  // "YYYYMMDD-HHMMSS"
  virtual Bytes localStamp() = 0;
};

// The main window's operations that the menu engine performs.
class MenuView {
 public:
  virtual ~MenuView() = default;
  virtual void setGroupCaption(const Bytes& caption) = 0;
  // Replaces the group's items with the lines of a text file (program path);
  // false when the file cannot be read (the items then stay as they were).
  virtual bool loadGroupItems(const Bytes& path) = 0;
  virtual void setItemIndex(int index) = 0;
  virtual void setAutoScroll(bool on) = 0;
  virtual void setWindowSize(int height, int width) = 0;
  virtual void setGroupHeight(int pixels) = 0;
  virtual void focusInputBox() = 0;
};

// Input method editor control of the focused window. A window id of 0 means
// none. On a system without an input method every call succeeds and does nothing.
class InputMethod {
 public:
  virtual ~InputMethod() = default;
  virtual std::uintptr_t focusedWindow() = 0;
  // A context handle for the window, 0 when there is none.
  virtual std::uintptr_t takeContext(std::uintptr_t window) = 0;
  virtual bool isOpen(std::uintptr_t context) = 0;
  virtual bool setOpen(std::uintptr_t context, bool open) = 0;
  virtual bool releaseContext(std::uintptr_t window, std::uintptr_t context) = 0;
};

// Long runs (a scan of a large file, a probe of thousands of pages) advance
// this so that the window can show it is busy and keep repainting.
class Progress {
 public:
  virtual ~Progress() = default;
  // `done` out of `total` units (total 0 when unknown).
  virtual void advance(std::int64_t done, std::int64_t total) = 0;
  // A step or loop item starts its program number `step` (from 1) of
  // `steps` (0 for a loop, whose length is not known).
  virtual void beginStep(int /*step*/, int /*steps*/) {}
  // Whether the player asked to stop the run. Asked after each report, so
  // that a run ends at a block boundary, never inside a block.
  virtual bool stopRequested() const { return false; }
  // Whether the player stopped the run to close the window: the window goes
  // at once, with no word on the stop.
  virtual bool stopToClose() const { return false; }
};

// The file open dialog of the folder commands.
class OpenDialog {
 public:
  virtual ~OpenDialog() = default;
  // Starts in the given folder (program path); true with the chosen file as a
  // Windows-style Shift-JIS program path, false when the user cancelled.
  virtual bool pick(const Bytes& startFolder, Bytes& chosen) = 0;
};

// The dialog that chooses a game folder.
class FolderDialog {
 public:
  virtual ~FolderDialog() = default;
  // Offers the given folders (program paths, the most recent first) before
  // any other: it opens at the first. True with the chosen folder as a
  // Windows-style Shift-JIS program path, false when the user cancelled.
  virtual bool pick(const std::vector<Bytes>& offered, Bytes& chosen) = 0;
};

// The program's own small text files, kept apart from every game folder:
// $XDG_CONFIG_HOME/kirimine (or ~/.config/kirimine) on Linux,
// %APPDATA%\kirimine on Windows. Names are plain ASCII file names.
class SettingsFiles {
 public:
  virtual ~SettingsFiles() = default;
  // False when the file is not there or cannot be read.
  virtual bool read(const Bytes& name, Bytes& content) = 0;
  // Makes the folder when it is not there; false when the file was not written.
  virtual bool write(const Bytes& name, const Bytes& content) = 0;
};

// The system's clipboard, for text the author pastes into an editor.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts Shift-JIS text (lines ending in "\n") on the clipboard, as the
  // system's text; false when the system refused it.
  virtual bool putText(const Bytes& text) = 0;
};

// One running process as the process list shows it.
struct ProcessEntry {
  std::uint32_t id = 0;
  // The executable's path as the system gives it (Shift-JIS): a Windows
  // program shows its Windows path, so the file name is the part after the
  // last backslash or slash.
  Bytes path;
  // With the id, tells this process from a later one that got the same id.
  std::uint64_t startTime = 0;
  // The path of the Windows program image (a file whose name ends in ".exe")
  // the process has mapped, spelt as on disk (Shift-JIS); empty when none.
  // Under Wine the command line keeps whatever spelling the launcher used.
  Bytes imagePath;
};

// Pages [start, end) of a process (page-aligned addresses) that its memory
// map shows readable.
struct MappedRun {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  // False when the map cannot vouch for every page: the run is one file
  // mapped at rising offsets, which may end before the run does, so its pages
  // read from the first up to some page and not after it. A read of the last
  // page then vouches for the whole run; a run of one page is just that read.
  bool certain = true;
  // Whether the map shows the pages writable as well. Where the system does
  // not say, true, so that callers that never asked see every run as before.
  bool writable = true;
};

// The running processes and the memory of one of them. Addresses are those of
// a 32-bit program: a range that passes 4 GiB is never read or written.
class ProcessService {
 public:
  virtual ~ProcessService() = default;
  // Every running process, in ascending id order; false when the list cannot
  // be taken.
  virtual bool listProcesses(std::vector<ProcessEntry>& out) = 0;
  // Whether the last list taken was let go of cleanly (the system's snapshot
  // or folder closed); a list that was not is still whole.
  virtual bool lastListClosed() const { return true; }
  // Whether the listed process still runs the program it was listed with (it
  // has not exited or replaced its program, and its id has not passed to
  // another process). Cheap: asked before every block.
  virtual bool stillRunning(const ProcessEntry& process) = 0;
  // A handle for the process's memory; -1 when it has gone or the system
  // refuses access.
  virtual int openMemory(std::uint32_t id) = 0;
  // True only when all n bytes were copied.
  virtual bool readMemory(int handle, std::uint32_t address, void* dst, std::size_t n) = 0;
  // Writes where the process could be written by a debugger on Windows:
  // writable pages and code pages, never read-only data. True only when all
  // n bytes were written.
  virtual bool writeMemory(int handle, std::uint32_t address, const void* src, std::size_t n) = 0;
  virtual bool closeMemory(int handle) = 0;
  // Whether readMemory may be called from several threads at once (between
  // openMemory and the next call of anything else).
  virtual bool readsConcurrently() const { return false; }
  // The runs of readable pages in [start, end) (page-aligned, end at most
  // 4 GiB) as the process's memory map shows them, ascending and apart: a
  // page outside every run refuses a one-byte read, and a page of a certain
  // run grants it. False when the system cannot tell; then only reads tell.
  virtual bool readableRuns(int /*handle*/, std::uint64_t /*start*/, std::uint64_t /*end*/,
                            std::vector<MappedRun>& /*out*/) {
    return false;
  }
};

// The services one application object uses. Progress and the open dialog are
// optional: without them long runs show nothing and the dialog is cancelled.
struct Platform {
  MessageSink& messages;
  FileSystem& files;
  MenuView& view;
  InputMethod& inputMethod;
  Progress* progress = nullptr;
  OpenDialog* openDialog = nullptr;
  // Without it no process is found.
  ProcessService* processes = nullptr;
};

}  // namespace kirimine
