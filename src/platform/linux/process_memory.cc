// The memory of the watched process.
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/linux/guard_pages.h"
#include "platform/linux/memory_map.h"
#include "platform/linux/process_service.h"

namespace kirimine {
namespace {

constexpr std::uint64_t kAddressSpaceEnd = 0x100000000ULL;

bool insideAddressSpace(std::uint32_t address, std::size_t n) {
  return static_cast<std::uint64_t>(address) + n <= kAddressSpaceEnd;
}

void* remoteAddress(std::uint64_t address) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)); }

// A copy between this process and the target; the bytes copied, -1 on failure.
ssize_t copyFromTarget(std::uint32_t id, std::uint64_t address, void* dst, std::size_t n) {
  iovec local{dst, n};
  iovec remote{remoteAddress(address), n};
  return ::process_vm_readv(static_cast<pid_t>(id), &local, 1, &remote, 1, 0);
}

ssize_t copyToTarget(std::uint32_t id, std::uint64_t address, const void* src, std::size_t n) {
  iovec local{const_cast<void*>(src), n};
  iovec remote{remoteAddress(address), n};
  return ::process_vm_writev(static_cast<pid_t>(id), &local, 1, &remote, 1, 0);
}

int openPidFd(std::uint32_t id) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(id), 0));
#else
  (void)id;
  return -1;
#endif
}

void closeIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

int openMemoryFile(std::uint32_t id) {
  std::string path = "/proc/" + std::to_string(id) + "/mem";
  return ::open(path.c_str(), O_RDWR | O_CLOEXEC);
}

// A memory file reads nothing at all (not even an error) once the program it
// was opened on has ended or been replaced; while that program runs, a byte
// is read or the read fails.
bool programStillThere(int memFd) {
  std::uint8_t byte = 0;
  ssize_t got;
  do got = ::pread(memFd, &byte, 1, 0);
  while (got < 0 && errno == EINTR);
  return got != 0;
}

}  // namespace

LinuxProcessService::~LinuxProcessService() { unwatch(); }

void LinuxProcessService::unwatch() {
  closeIfOpen(watched_.pidFd);
  closeIfOpen(watched_.memFd);
  closeIfOpen(watched_.mapsFd);
  closeIfOpen(watched_.pagemapFd);
  watched_ = {};
}

// A process descriptor tells an exit with one poll, and the memory file a
// replaced program (and an exit where there is no descriptor). The memory
// file alone is not enough for an exit: while another process reads the
// ended game's map, its memory lingers and the file still answers. Without
// either (the system refused them) the start time is read again.
bool LinuxProcessService::watchedAlive() const {
  if (watched_.pidFd >= 0) {
    pollfd p{watched_.pidFd, POLLIN, 0};
    if (::poll(&p, 1, 0) != 0) return false;
  }
  if (watched_.memFd >= 0) return programStillThere(watched_.memFd);
  if (watched_.pidFd >= 0) return true;
  std::uint64_t start = 0;
  return processStartTime(watched_.id, start) && start == watched_.startTime;
}

// The descriptors are taken first and the start time checked after, so that
// they cannot belong to a later process with the same id.
bool LinuxProcessService::watch(std::uint32_t id, std::uint64_t startTime) {
  unwatch();
  watched_.pidFd = openPidFd(id);
  watched_.memFd = openMemoryFile(id);
  std::uint64_t start = 0;
  if (!processStartTime(id, start) || start != startTime ||
      (watched_.memFd >= 0 && !programStillThere(watched_.memFd))) {
    unwatch();
    return false;
  }
  watched_.id = id;
  watched_.startTime = startTime;
  watched_.path = utf8ToCp932(processPath(id));
  return true;
}

// A listed process whose program has been replaced keeps its id and start
// time; the path it showed tells the listing before from the one after.
bool LinuxProcessService::stillRunning(const ProcessEntry& process) {
  bool watching = watched_.id != 0 && watched_.id == process.id && watched_.startTime == process.startTime;
  if (watching && !watchedAlive()) {
    unwatch();
    return false;
  }
  if (!watching && !watch(process.id, process.startTime)) return false;
  return watched_.path == process.path;
}

// Opening the memory file is where the system checks access (the same check
// as for a debugger): another user's process, or a ptrace restriction, is
// refused here.
int LinuxProcessService::openMemory(std::uint32_t id) {
  if (watched_.id != id || !watchedAlive()) {
    std::uint64_t start = 0;
    if (!processStartTime(id, start) || !watch(id, start)) return -1;
  }
  if (watched_.memFd < 0) watched_.memFd = openMemoryFile(id);
  return watched_.memFd;
}

// The descriptors stay for the next operation on the same process.
bool LinuxProcessService::closeMemory(int handle) { return handle >= 0 && handle == watched_.memFd; }

bool LinuxProcessService::readMemory(int handle, std::uint32_t address, void* dst, std::size_t n) {
  if (handle < 0 || handle != watched_.memFd || !insideAddressSpace(address, n)) return false;
  if (n == 0) return true;
  return copyFromTarget(watched_.id, address, dst, n) == static_cast<ssize_t>(n);
}

bool LinuxProcessService::writeMemory(int handle, std::uint32_t address, const void* src, std::size_t n) {
  if (handle < 0 || handle != watched_.memFd || !insideAddressSpace(address, n)) return false;
  if (n == 0) return true;
  ssize_t put = copyToTarget(watched_.id, address, src, n);
  if (put == static_cast<ssize_t>(n)) return true;
  std::size_t done = put > 0 ? static_cast<std::size_t>(put) : 0;
  return writeCodePages(address + static_cast<std::uint32_t>(done), static_cast<const std::uint8_t*>(src) + done,
                        n - done);
}

// Opened by path, the map files belong to whichever program the process runs
// at that moment, so they are kept only when the memory file shows that its
// program is still there after the opens. Without the page map file the map
// still serves where the kernel has no guard regions (guardRanges).
bool LinuxProcessService::openMapFiles() {
  if (watched_.mapsFd >= 0) return true;
  const std::string folder = "/proc/" + std::to_string(watched_.id);
  watched_.mapsFd = ::open((folder + "/maps").c_str(), O_RDONLY | O_CLOEXEC);
  watched_.pagemapFd = ::open((folder + "/pagemap").c_str(), O_RDONLY | O_CLOEXEC);
  if (watched_.mapsFd >= 0 && programStillThere(watched_.memFd)) return true;
  closeIfOpen(watched_.mapsFd);
  closeIfOpen(watched_.pagemapFd);
  return false;
}

// The map is read afresh for every probe: the program maps and unmaps as it
// runs.
bool LinuxProcessService::readWatchedMap(std::string& text) {
  if (!openMapFiles()) return false;
  text.clear();
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t got = ::pread(watched_.mapsFd, buffer.data(), buffer.size(), static_cast<off_t>(text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return !text.empty();  // a live program always has some memory
}

bool LinuxProcessService::readableRuns(int handle, std::uint64_t start, std::uint64_t end,
                                       std::vector<MappedRun>& out) {
  out.clear();
  std::string text;
  std::vector<AddressRange> guards;
  end = std::min(end, kAddressSpaceEnd);
  if (handle < 0 || handle != watched_.memFd || !readWatchedMap(text) ||
      !guardRanges(watched_.pagemapFd, start, end, guards))
    return false;
  out = withoutRanges(readableRunsOf(parseMemoryMap(text), start, end), guards);
  return true;
}

// The rest of a write that reached a page the target may not write itself:
// code pages are written through its memory file, as a debugger patches code;
// read-only data and pages without access stay refused, and then nothing of
// the rest is written. The map is read afresh, since the program changes its
// pages' access as it runs; a write the target could make whole never comes
// here, so the map costs nothing on the way of ordinary writes.
bool LinuxProcessService::writeCodePages(std::uint32_t address, const std::uint8_t* src, std::size_t n) {
  std::vector<MappedArea> map;
  if (!readMemoryMap(watched_.id, map) || !writableOrCode(map, address, n)) return false;
  ssize_t put = ::pwrite(watched_.memFd, src, n, static_cast<off_t>(address));
  return put == static_cast<ssize_t>(n);
}

}  // namespace kirimine
