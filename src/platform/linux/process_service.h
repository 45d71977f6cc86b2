// Processes through /proc, and their memory through process_vm_readv and
// process_vm_writev (and the process's memory file for code pages, which the
// target may not write itself).
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace kirimine {

class LinuxProcessService : public ProcessService {
 public:
  LinuxProcessService() = default;
  ~LinuxProcessService() override;
  LinuxProcessService(const LinuxProcessService&) = delete;
  LinuxProcessService& operator=(const LinuxProcessService&) = delete;

  bool listProcesses(std::vector<ProcessEntry>& out) override;
  bool lastListClosed() const override { return listClosed_; }
  bool stillRunning(const ProcessEntry& process) override;
  int openMemory(std::uint32_t id) override;
  bool readMemory(int handle, std::uint32_t address, void* dst, std::size_t n) override;
  bool writeMemory(int handle, std::uint32_t address, const void* src, std::size_t n) override;
  bool closeMemory(int handle) override;
  // A read is one process_vm_readv call and changes nothing here.
  bool readsConcurrently() const override { return true; }
  bool readableRuns(int handle, std::uint64_t start, std::uint64_t end, std::vector<MappedRun>& out) override;

 private:
  // The one process watched: the target of the last lookup. Its descriptors
  // stay open between operations so that a probe of thousands of pages costs
  // one check that it still runs and one copy per page.
  struct Watched {
    std::uint32_t id = 0;
    std::uint64_t startTime = 0;
    int pidFd = -1;   // readable once the process has exited
    // /proc/ID/mem, opened with the system's access check. It stays bound to
    // the program that ran when it was opened: once that program has ended
    // or the process has replaced it (exec), it reads nothing at all.
    int memFd = -1;
    // /proc/ID/maps and /proc/ID/pagemap, opened while the program of memFd
    // still ran: they stay bound to that program as memFd does.
    int mapsFd = -1;
    int pagemapFd = -1;
    Bytes path;  // the path it showed when it was watched, as listed
  };
  bool watch(std::uint32_t id, std::uint64_t startTime);
  bool watchedAlive() const;
  void unwatch();
  bool openMapFiles();
  bool readWatchedMap(std::string& text);
  bool writeCodePages(std::uint32_t address, const std::uint8_t* src, std::size_t n);

  Watched watched_;
  bool listClosed_ = true;
};

// Up to `limit` bytes of a /proc file; false when it cannot be opened.
bool readProcFile(const std::string& path, std::size_t limit, std::string& text);

// What /proc/ID/stat says of a process: its state letter ('R', 'S', 'Z' for
// one that has ended but is not yet reaped...) and its start (clock ticks
// after boot); false when the process has gone.
bool readProcessStat(std::uint32_t id, char& state, std::uint64_t& startTime);

// The start of a process; false when it has gone.
bool processStartTime(std::uint32_t id, std::uint64_t& startTime);

// The executable path a process shows: the first argument of its command
// line (a Windows program under Wine shows its Windows path there), or the
// kernel's name of the process when the command line is empty. UTF-8.
std::string processPath(std::uint32_t id);

}  // namespace kirimine
