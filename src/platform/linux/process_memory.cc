// The memory of the watched process.
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/linux/process_service.h"

namespace kirimine {
namespace {

constexpr std::uint64_t kAddressSpaceEnd = 0x100000000ULL;
constexpr std::size_t kPage = 4096;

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

}  // namespace

LinuxProcessService::~LinuxProcessService() { unwatch(); }

void LinuxProcessService::unwatch() {
  closeIfOpen(watched_.pidFd);
  closeIfOpen(watched_.memFd);
  watched_ = {};
}

// With a process descriptor the check is one poll; without one (a kernel
// older than 5.3) the start time is read again.
bool LinuxProcessService::watchedAlive() const {
  if (watched_.pidFd >= 0) {
    pollfd p{watched_.pidFd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
  }
  std::uint64_t start = 0;
  return processStartTime(watched_.id, start) && start == watched_.startTime;
}

// The descriptor is taken first and the start time checked after, so that
// the descriptor cannot belong to a later process with the same id.
bool LinuxProcessService::watch(std::uint32_t id, std::uint64_t startTime) {
  unwatch();
  int pidFd = openPidFd(id);
  std::uint64_t start = 0;
  if (!processStartTime(id, start) || start != startTime) {
    if (pidFd >= 0) ::close(pidFd);
    return false;
  }
  watched_.id = id;
  watched_.startTime = startTime;
  watched_.pidFd = pidFd;
  return true;
}

bool LinuxProcessService::stillRunning(const ProcessEntry& process) {
  if (watched_.id == process.id && watched_.startTime == process.startTime && watched_.id != 0) {
    if (watchedAlive()) return true;
    unwatch();
    return false;
  }
  return watch(process.id, process.startTime);
}

// Opening the memory file is where the system checks access (the same check
// as for a debugger): another user's process, or a ptrace restriction, is
// refused here.
int LinuxProcessService::openMemory(std::uint32_t id) {
  if (watched_.id == id && watched_.memFd >= 0 && watchedAlive()) return watched_.memFd;
  if (watched_.id != id || !watchedAlive()) {
    std::uint64_t start = 0;
    if (!processStartTime(id, start) || !watch(id, start)) return -1;
  }
  std::string path = "/proc/" + std::to_string(id) + "/mem";
  watched_.memFd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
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
  return writeThroughMemFile(address + static_cast<std::uint32_t>(done), static_cast<const std::uint8_t*>(src) + done,
                             n - done);
}

// Pages the target can read but not write (a program image's code and
// constants) are written through its memory file, as a debugger writes them.
// Pages it cannot even read stay refused, as they are for a Windows program.
bool LinuxProcessService::writeThroughMemFile(std::uint32_t address, const std::uint8_t* src, std::size_t n) {
  std::uint64_t end = static_cast<std::uint64_t>(address) + n;
  for (std::uint64_t page = address & ~(kPage - 1); page < end; page += kPage) {
    std::uint8_t probe = 0;
    std::uint64_t at = page < address ? address : page;
    if (copyFromTarget(watched_.id, at, &probe, 1) != 1) return false;
  }
  ssize_t put = ::pwrite(watched_.memFd, src, n, static_cast<off_t>(address));
  return put == static_cast<ssize_t>(n);
}

}  // namespace kirimine
