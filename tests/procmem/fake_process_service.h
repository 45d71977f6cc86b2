// An in-memory target for the process memory tests: a process list, and
// pages of memory that are readable, writable, both or neither. It records
// what the core asked of it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace kirimine::testing {

class FakeProcessService : public ProcessService {
 public:
  struct Page {
    std::array<std::uint8_t, 4096> bytes{};
    bool readable = true;
    bool writable = true;
  };

  bool listProcesses(std::vector<ProcessEntry>& out) override {
    ++listCalls;
    out = processes;
    return !listFails;
  }
  bool lastListClosed() const override { return !listCloseFails; }
  bool stillRunning(const ProcessEntry& p) override {
    return std::any_of(processes.begin(), processes.end(),
                       [&](const ProcessEntry& e) { return e.id == p.id && e.startTime == p.startTime; });
  }
  int openMemory(std::uint32_t id) override {
    opened.push_back(id);
    return refuseOpen ? -1 : 7;
  }
  bool readMemory(int handle, std::uint32_t address, void* dst, std::size_t n) override {
    {
      const std::lock_guard<std::mutex> hold(readsLock.lock);
      reads.emplace_back(address, n);
    }
    if (handle != 7 || !all(address, n, &Page::readable)) return false;
    copy(address, n, static_cast<std::uint8_t*>(dst), true);
    return true;
  }
  bool writeMemory(int handle, std::uint32_t address, const void* src, std::size_t n) override {
    writes.emplace_back(address, n);
    if (handle != 7 || !all(address, n, &Page::writable)) return false;
    copy(address, n, const_cast<std::uint8_t*>(static_cast<const std::uint8_t*>(src)), false);
    return true;
  }
  bool readsConcurrently() const override { return concurrentReads; }
  bool closeMemory(int handle) override {
    ++closeCalls;
    return handle == 7 && !closeFails;
  }

  // The memory map: pages readable and not in a file mapping are certain
  // runs (apart where writability changes), each file mapping one uncertain run (its pages past the file's end
  // are missing or unreadable pages). Without knowsMap the system cannot tell.
  bool readableRuns(int handle, std::uint64_t start, std::uint64_t end, std::vector<MappedRun>& out) override {
    ++mapCalls;
    out.clear();
    if (!knowsMap || handle != 7) return false;
    for (const auto& [page, content] : pages) {
      const std::uint64_t at = static_cast<std::uint64_t>(page) * 4096;
      if (!content.readable || at < start || at >= end || inFileMapping(page)) continue;
      if (!out.empty() && out.back().end == at && out.back().certain && out.back().writable == content.writable)
        out.back().end = at + 4096;
      else out.push_back({at, at + 4096, true, content.writable});
    }
    for (const auto& [first, count] : fileMappings) {
      const std::uint64_t from = std::max<std::uint64_t>(static_cast<std::uint64_t>(first) * 4096, start);
      const std::uint64_t to = std::min<std::uint64_t>((static_cast<std::uint64_t>(first) + count) * 4096, end);
      if (from < to) out.push_back({from, to, false});
    }
    std::sort(out.begin(), out.end(), [](const MappedRun& a, const MappedRun& b) { return a.start < b.start; });
    return true;
  }

  void addProcess(std::uint32_t id, const Bytes& path, std::uint64_t start = 1, const Bytes& imagePath = {}) {
    processes.push_back({id, path, start, imagePath});
  }
  // Pages first .. first + count - 1, zero-filled.
  void map(std::uint32_t firstPage, std::uint32_t count, bool readable = true, bool writable = true) {
    for (std::uint32_t p = firstPage; p < firstPage + count; ++p) pages[p] = Page{{}, readable, writable};
  }
  void put(std::uint32_t address, const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      pages[static_cast<std::uint32_t>((address + i) / 4096)].bytes[(address + i) % 4096] =
          static_cast<std::uint8_t>(bytes[i]);
  }
  std::string get(std::uint32_t address, std::size_t n) {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
      out[i] = static_cast<char>(pages[static_cast<std::uint32_t>((address + i) / 4096)].bytes[(address + i) % 4096]);
    return out;
  }

  std::vector<ProcessEntry> processes;
  bool knowsMap = false;
  // Files mapped: first page, page count.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> fileMappings;
  int mapCalls = 0;
  std::map<std::uint32_t, Page> pages;
  bool listFails = false;
  bool listCloseFails = false;
  bool refuseOpen = false;
  bool closeFails = false;
  int listCalls = 0;
  int closeCalls = 0;
  std::vector<std::uint32_t> opened;
  std::vector<std::pair<std::uint32_t, std::size_t>> reads;
  std::vector<std::pair<std::uint32_t, std::size_t>> writes;
  // Reads may come from several threads at once (the pages are not changed
  // meanwhile); `reads` then holds them in the order they came.
  bool concurrentReads = false;
  // A copy of the fake gets a lock of its own.
  struct ReadsLock {
    std::mutex lock;
    ReadsLock() = default;
    ReadsLock(const ReadsLock&) {}
    ReadsLock& operator=(const ReadsLock&) { return *this; }
  } readsLock;

 private:
  bool inFileMapping(std::uint32_t page) const {
    return std::any_of(fileMappings.begin(), fileMappings.end(),
                       [&](const auto& m) { return page >= m.first && page - m.first < m.second; });
  }
  bool all(std::uint32_t address, std::size_t n, bool Page::*access) {
    if (static_cast<std::uint64_t>(address) + n > 0x100000000ULL) return false;
    for (std::uint64_t a = address; a < static_cast<std::uint64_t>(address) + n; a = (a / 4096 + 1) * 4096) {
      auto page = pages.find(static_cast<std::uint32_t>(a / 4096));
      if (page == pages.end() || !(page->second.*access)) return false;
    }
    return true;
  }
  void copy(std::uint32_t address, std::size_t n, std::uint8_t* buffer, bool fromTarget) {
    for (std::size_t done = 0; done < n;) {
      std::uint64_t a = static_cast<std::uint64_t>(address) + done;
      std::size_t inPage = std::min<std::size_t>(n - done, 4096 - a % 4096);
      std::uint8_t* cell = pages.at(static_cast<std::uint32_t>(a / 4096)).bytes.data() + a % 4096;
      if (fromTarget) std::memcpy(buffer + done, cell, inPage);
      else std::memcpy(cell, buffer + done, inPage);
      done += inPage;
    }
  }
};

}  // namespace kirimine::testing
