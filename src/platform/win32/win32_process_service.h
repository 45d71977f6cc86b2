// Processes through a Toolhelp snapshot, and their memory through
// ReadProcessMemory and WriteProcessMemory.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kirimine {

class Win32ProcessService : public ProcessService {
 public:
  Win32ProcessService() = default;
  ~Win32ProcessService() override;
  Win32ProcessService(const Win32ProcessService&) = delete;
  Win32ProcessService& operator=(const Win32ProcessService&) = delete;

  bool listProcesses(std::vector<ProcessEntry>& out) override;
  bool stillRunning(const ProcessEntry& process) override;
  int openMemory(std::uint32_t id) override;
  bool readMemory(int handle, std::uint32_t address, void* dst, std::size_t n) override;
  bool writeMemory(int handle, std::uint32_t address, const void* src, std::size_t n) override;
  bool closeMemory(int handle) override;
  // A read asks the system about the pages and copies them; it changes
  // nothing here.
  bool readsConcurrently() const override { return true; }
  bool readableRuns(int handle, std::uint64_t start, std::uint64_t end, std::vector<MappedRun>& out) override;
  bool lastListClosed() const override { return listClosed_; }

 private:
  // The one process watched: the target of the last lookup. Its handle stays
  // open between operations, so that a probe of thousands of pages costs one
  // wait on the handle and one copy per page; the open handle also keeps its
  // id from passing to another process.
  struct Watched {
    std::uint32_t id = 0;
    std::uint64_t startTime = 0;
    void* handle = nullptr;
  };
  // Any start time when startTime is null.
  bool watch(std::uint32_t id, const std::uint64_t* startTime);
  bool watchedAlive() const;
  void unwatch();

  Watched watched_;
  bool listClosed_ = true;
};

}  // namespace kirimine
