#include "platform/win32/win32_process_service.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>

#include "platform/cp932.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

constexpr std::uint64_t kAddressSpaceEnd = 0x100000000ULL;
// The operations call this the handle of the watched process's memory.
constexpr int kWatchedHandle = 1;
constexpr DWORD kMemoryAccess =
    PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION | SYNCHRONIZE;

bool insideAddressSpace(std::uint32_t address, std::size_t n) {
  return static_cast<std::uint64_t>(address) + n <= kAddressSpaceEnd;
}

void* remoteAddress(std::uint64_t address) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)); }

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
// The pages a debugger may write: writable data, and code, which it patches.
constexpr DWORD kWritableOrCode =
    PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// The pages the game itself may write: the ones a value scan looks at first.
constexpr DWORD kWritableData = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// Committed, no guard page, and one of the `allowed` protections.
bool areaAllows(const MEMORY_BASIC_INFORMATION& area, DWORD allowed) {
  return area.State == MEM_COMMIT && (area.Protect & PAGE_GUARD) == 0 && (area.Protect & allowed) != 0;
}

// Whether every page of [address, address + n) is committed, no guard page,
// and has one of the `allowed` protections. Asked before every copy, since
// Wine copies through the system's debugger access, which passes over the
// protection a Windows program gave its pages.
bool pagesAllow(HANDLE process, std::uint64_t address, std::size_t n, DWORD allowed) {
  const std::uint64_t end = address + n;
  while (address < end) {
    MEMORY_BASIC_INFORMATION area{};
    if (VirtualQueryEx(process, remoteAddress(address), &area, sizeof area) != sizeof area) return false;
    if (!areaAllows(area, allowed)) return false;
    address = reinterpret_cast<std::uintptr_t>(area.BaseAddress) + area.RegionSize;
  }
  return true;
}

// The creation time of an opened process (100 ns units since 1601).
bool creationTime(HANDLE process, std::uint64_t& startTime) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return false;
  startTime = static_cast<std::uint64_t>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
  return true;
}

// 0 when the process cannot be opened to ask.
std::uint64_t startTimeOf(DWORD id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) return 0;
  std::uint64_t start = 0;
  creationTime(process, start);
  CloseHandle(process);
  return start;
}

// The executable's name in Shift-JIS; false when it has no Shift-JIS form,
// since no name the programs give could then be equal to it.
bool shiftJisName(const wchar_t* name, Bytes& out) {
  bool ok = true;
  out = utf8ToCp932(utf8FromWide(name), &ok);
  return ok;
}

bool exited(HANDLE process) { return WaitForSingleObject(process, 0) != WAIT_TIMEOUT; }

}  // namespace

Win32ProcessService::~Win32ProcessService() { unwatch(); }

bool Win32ProcessService::listProcesses(std::vector<ProcessEntry>& out) {
  out.clear();
  listClosed_ = true;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    ProcessEntry p;
    p.id = entry.th32ProcessID;
    if (!shiftJisName(entry.szExeFile, p.path)) continue;
    p.startTime = startTimeOf(entry.th32ProcessID);
    out.push_back(std::move(p));
  }
  listClosed_ = CloseHandle(snapshot) != 0;
  std::sort(out.begin(), out.end(), [](const ProcessEntry& a, const ProcessEntry& b) { return a.id < b.id; });
  return true;
}

void Win32ProcessService::unwatch() {
  if (watched_.handle != nullptr) CloseHandle(watched_.handle);
  watched_ = {};
}

bool Win32ProcessService::watchedAlive() const { return watched_.handle != nullptr && !exited(watched_.handle); }

// The handle is taken first and the start time read through it, so that
// both belong to the same process even when its id passes to another.
bool Win32ProcessService::watch(std::uint32_t id, const std::uint64_t* startTime) {
  unwatch();
  HANDLE process = OpenProcess(kMemoryAccess, FALSE, id);
  if (process == nullptr) return false;
  std::uint64_t start = 0;
  if (!creationTime(process, start) || (startTime != nullptr && start != *startTime) || exited(process)) {
    CloseHandle(process);
    return false;
  }
  watched_ = {id, start, process};
  return true;
}

bool Win32ProcessService::stillRunning(const ProcessEntry& process) {
  bool watching = watched_.handle != nullptr && watched_.id == process.id && watched_.startTime == process.startTime;
  if (watching && !watchedAlive()) {
    unwatch();
    return false;
  }
  return watching || watch(process.id, &process.startTime);
}

// Opening is where the system checks access: a process of another user, or
// one of the system, is refused here.
int Win32ProcessService::openMemory(std::uint32_t id) {
  if (watched_.id == id && watchedAlive()) return kWatchedHandle;
  return watch(id, nullptr) ? kWatchedHandle : -1;
}

// The handle stays for the next operation on the same process.
bool Win32ProcessService::closeMemory(int handle) { return handle == kWatchedHandle && watched_.handle != nullptr; }

bool Win32ProcessService::readMemory(int handle, std::uint32_t address, void* dst, std::size_t n) {
  if (handle != kWatchedHandle || watched_.handle == nullptr || !insideAddressSpace(address, n)) return false;
  if (n == 0) return true;
  SIZE_T got = 0;
  if (!pagesAllow(watched_.handle, address, n, kReadable)) return false;
  return ReadProcessMemory(watched_.handle, remoteAddress(address), dst, n, &got) && got == n;
}

// The areas the system's map shows, as readMemory judges a page. Private
// memory is certain; a view of a file or a program image is one uncertain run,
// since under Wine it is the file mapped by the host, which refuses reads
// past the file's end.
bool Win32ProcessService::readableRuns(int handle, std::uint64_t start, std::uint64_t end,
                                       std::vector<MappedRun>& out) {
  out.clear();
  if (handle != kWatchedHandle || watched_.handle == nullptr) return false;
  end = std::min(end, kAddressSpaceEnd);
  for (std::uint64_t at = start; at < end;) {
    MEMORY_BASIC_INFORMATION area{};
    if (VirtualQueryEx(watched_.handle, remoteAddress(at), &area, sizeof area) != sizeof area) return false;
    const std::uint64_t areaEnd = reinterpret_cast<std::uintptr_t>(area.BaseAddress) + area.RegionSize;
    if (areaEnd <= at) return false;
    if (areaAllows(area, kReadable))
      out.push_back({at, std::min(areaEnd, end), area.Type == MEM_PRIVATE, areaAllows(area, kWritableData)});
    at = areaEnd;
  }
  return true;
}

// WriteProcessMemory itself writes code pages, as a debugger patches code;
// read-only data and pages without access stay refused.
bool Win32ProcessService::writeMemory(int handle, std::uint32_t address, const void* src, std::size_t n) {
  if (handle != kWatchedHandle || watched_.handle == nullptr || !insideAddressSpace(address, n)) return false;
  if (n == 0) return true;
  SIZE_T put = 0;
  if (!pagesAllow(watched_.handle, address, n, kWritableOrCode)) return false;
  return WriteProcessMemory(watched_.handle, remoteAddress(address), src, n, &put) && put == n;
}

}  // namespace kirimine
