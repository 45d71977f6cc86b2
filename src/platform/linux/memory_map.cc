/*
 * Turns the text of /proc/ID/maps into MappedArea records and answers questions about them.
 * readMemoryMap reads the text with a size cap and hands it to parseMemoryMap, which parses each
 * line and drops malformed ones. readableRunsOf clips each readable area to the asked range and
 * splits it by how far its path lets it be trusted. imagePathOf and writableOrCode search the same
 * area list.
 */
#include "platform/linux/memory_map.h"

#include <algorithm>
#include <cctype>

#include "platform/linux/process_service.h"

namespace kirimine {
namespace {

// A map of a large program (Wine maps thousands of areas) stays far below.
constexpr std::size_t kMapTextLimit = 64u << 20;

bool parseHex(std::string_view text, std::uint64_t& value) {
  // More than 16 hex digits could not fit 64 bits, so they are refused and the loop cannot
  // overflow.
  if (text.empty() || text.size() > 16) return false;
  value = 0;
  for (char c : text) {
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                            : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return true;
}

// The next blank-separated field of the line, from pos on.
std::string_view nextField(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  std::size_t start = pos;
  while (pos < line.size() && line[pos] != ' ') ++pos;
  return line.substr(start, pos - start);
}

// For "7f00-7f10 r-xp 00000000 08:01 1234 /usr/lib/x.so", start is 0x7f00, end 0x7f10, readable
// and executable. The path is the rest of the line, spaces inside it included.
bool parseLine(std::string_view line, MappedArea& area) {
  std::size_t pos = 0;
  std::string_view range = nextField(line, pos);
  std::string_view perms = nextField(line, pos);
  std::size_t dash = range.find('-');
  if (dash == std::string_view::npos || perms.size() < 3) return false;
  if (!parseHex(range.substr(0, dash), area.start) || !parseHex(range.substr(dash + 1), area.end)) return false;
  // An empty area (end equal to start) is kept; readableRunsOf skips it later.
  if (area.end < area.start) return false;
  area.readable = perms[0] == 'r';
  area.writable = perms[1] == 'w';
  area.executable = perms[2] == 'x';
  for (int skipped = 0; skipped < 3; ++skipped) nextField(line, pos);  // offset, device, inode
  while (pos < line.size() && line[pos] == ' ') ++pos;
  area.path = std::string(line.substr(pos));
  return true;
}

// Compares the last four characters without regard to case, so "GAME.EXE" matches.
bool endsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

enum class MapTrust { Certain, WholeFile, EachPage };

// An empty path is anonymous memory and certain. Kernel areas such as "[vdso]" do not start with
// "/" and fall to page-by-page trust.
MapTrust trustOf(const MappedArea& area) {
  const std::string& path = area.path;
  if (path.empty() || path == "[heap]" || startsWith(path, "[stack") || startsWith(path, "[anon:") ||
      startsWith(path, "[anon_shmem:"))
    return MapTrust::Certain;
  return startsWith(path, "/") ? MapTrust::WholeFile : MapTrust::EachPage;
}

constexpr std::uint64_t kPageSize = 4096;

}  // namespace

std::vector<MappedRun> readableRunsOf(const std::vector<MappedArea>& map, std::uint64_t start, std::uint64_t end) {
  std::vector<MappedRun> runs;
  for (const MappedArea& area : map) {
    const std::uint64_t from = std::max(area.start, start);
    const std::uint64_t to = std::min(area.end, end);
    // Unreadable areas, and areas outside [start, end), give no run.
    if (!area.readable || from >= to) continue;
    switch (trustOf(area)) {
      case MapTrust::Certain: runs.push_back({from, to, true, area.writable}); break;
      case MapTrust::WholeFile: runs.push_back({from, to, false, area.writable}); break;
      case MapTrust::EachPage:
        // An area of 0x3000 bytes becomes three one-page runs, each uncertain on its own.
        for (std::uint64_t page = from; page < to; page += kPageSize) runs.push_back({page, page + kPageSize, false, area.writable});
        break;
    }
  }
  return runs;
}

std::vector<MappedArea> parseMemoryMap(std::string_view text) {
  std::vector<MappedArea> map;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    MappedArea area;
    if (parseLine(line, area)) map.push_back(std::move(area));
    // A last line with no newline is still parsed, because find gives npos and the whole rest is
    // taken.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return map;
}

bool readMemoryMap(std::uint32_t id, std::vector<MappedArea>& out) {
  std::string text;
  // The cap is 64 MiB.
  if (!readProcFile("/proc/" + std::to_string(id) + "/maps", kMapTextLimit, text)) return false;
  out = parseMemoryMap(text);
  return true;
}

std::string imagePathOf(const std::vector<MappedArea>& map) {
  // The first match in map order wins.
  for (const MappedArea& area : map)
    if (endsWithExe(area.path)) return area.path;
  return {};
}

// The areas are in ascending order and do not overlap; the range must be
// covered without a gap.
bool writableOrCode(const std::vector<MappedArea>& map, std::uint64_t address, std::uint64_t n) {
  std::uint64_t at = address;
  const std::uint64_t end = address + n;
  for (const MappedArea& area : map) {
    if (at >= end) break;
    if (area.end <= at) continue;
    // A gap before the next area, or an area that is neither writable nor executable, fails at
    // once. For areas rw [0x1000,0x2000) and r-x [0x2000,0x3000), address 0x1800 with n 0x1000
    // reaches 0x3000 and passes.
    if (area.start > at || !(area.writable || area.executable)) return false;
    at = area.end;
  }
  // With n zero, `at` already equals `end`, so the result is true.
  return at >= end;
}

}  // namespace kirimine
