// A process's memory map, as /proc/ID/maps shows it: which address ranges it
// has, with which access, and which files are mapped there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

struct MappedArea {
  std::uint64_t start = 0;
  std::uint64_t end = 0;  // exclusive
  bool readable = false;
  bool writable = false;
  bool executable = false;
  std::string path;  // empty for anonymous memory
};

// The areas of a maps text, in its order (ascending addresses); a line that
// is not of the form "start-end perms offset dev inode [path]" is skipped.
std::vector<MappedArea> parseMemoryMap(std::string_view text);

// The map of a running process; false when it cannot be read (the process
// has gone, or the system refuses it).
bool readMemoryMap(std::uint32_t id, std::vector<MappedArea>& out);

// The first mapped file whose name ends in ".exe" (in any case): the Windows
// program image of a process under Wine. Empty when there is none.
std::string imagePathOf(const std::vector<MappedArea>& map);

// The runs of readable pages of [start, end) that the map shows, as the
// process service gives them: anonymous memory (the heap, stacks, named
// anonymous areas) is certain; a mapped file is one uncertain run, since its
// pages past the file's end refuse reads; the kernel's own areas and
// anything else the map does not explain are uncertain page by page.
std::vector<MappedRun> readableRunsOf(const std::vector<MappedArea>& map, std::uint64_t start, std::uint64_t end);

// Whether every byte of [address, address + n) lies in areas that are
// writable or executable: the pages a debugger may write on Windows (code may
// be patched), but not read-only data.
bool writableOrCode(const std::vector<MappedArea>& map, std::uint64_t address, std::uint64_t n);

}  // namespace kirimine
