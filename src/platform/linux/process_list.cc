// The process list from /proc.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "platform/linux/memory_map.h"
#include "platform/linux/process_service.h"

namespace kirimine {
namespace {

std::string procPath(std::uint32_t id, const char* file) { return "/proc/" + std::to_string(id) + "/" + file; }

bool parseId(const char* name, std::uint32_t& id) {
  if (*name == '\0') return false;
  std::uint64_t v = 0;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9' || v > 0xFFFFFFFFULL / 10) return false;
    v = v * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  id = static_cast<std::uint32_t>(v);
  return v <= 0xFFFFFFFFULL;
}

// A process that has ended (a zombie not yet reaped, or one being reaped)
// has no memory and no program any more: it is no target.
bool hasEnded(char state) { return state == 'Z' || state == 'X' || state == 'x'; }

// The Windows program image the process has mapped; empty when none, or
// when the system does not show the process's map.
std::string mappedImagePath(std::uint32_t id) {
  std::vector<MappedArea> map;
  return readMemoryMap(id, map) ? imagePathOf(map) : std::string();
}

}  // namespace

bool readProcFile(const std::string& path, std::size_t limit, std::string& text) {
  text.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::array<char, 16384> buffer{};
  while (text.size() < limit) {
    ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (text.size() > limit) text.resize(limit);
  return true;
}

// Field 22 of the stat line; the name in field 2 may hold blanks and
// parentheses, so the fields are counted from its closing parenthesis.
bool readProcessStat(std::uint32_t id, char& state, std::uint64_t& startTime) {
  std::string stat;
  readProcFile(procPath(id, "stat"), 4096, stat);
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return false;
  state = stat[close + 2];
  std::size_t pos = close + 1;
  for (int field = 2; field < 22; ++field) {
    pos = stat.find(' ', pos);
    if (pos == std::string::npos) return false;
    ++pos;
  }
  std::uint64_t v = 0;
  for (; pos < stat.size() && stat[pos] >= '0' && stat[pos] <= '9'; ++pos) v = v * 10 + static_cast<std::uint64_t>(stat[pos] - '0');
  startTime = v;
  return true;
}

bool processStartTime(std::uint32_t id, std::uint64_t& startTime) {
  char state = 0;
  return readProcessStat(id, state, startTime);
}

std::string processPath(std::uint32_t id) {
  std::string command;
  readProcFile(procPath(id, "cmdline"), 4096, command);
  std::string first = command.substr(0, command.find('\0'));
  if (first.find_first_not_of(" \t\r\n") != std::string::npos) return first;
  std::string comm;
  readProcFile(procPath(id, "comm"), 256, comm);
  while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0')) comm.pop_back();
  return comm;
}

bool LinuxProcessService::listProcesses(std::vector<ProcessEntry>& out) {
  out.clear();
  listClosed_ = true;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return false;
  std::vector<std::uint32_t> ids;
  while (const dirent* e = ::readdir(proc)) {
    std::uint32_t id = 0;
    if (parseId(e->d_name, id)) ids.push_back(id);
  }
  listClosed_ = ::closedir(proc) == 0;
  std::sort(ids.begin(), ids.end());
  for (std::uint32_t id : ids) {
    ProcessEntry p;
    p.id = id;
    char state = 0;
    if (!readProcessStat(id, state, p.startTime) || hasEnded(state)) continue;  // gone, or not yet reaped
    p.path = utf8ToCp932(processPath(id));
    p.imagePath = utf8ToCp932(mappedImagePath(id));
    out.push_back(std::move(p));
  }
  return true;
}

}  // namespace kirimine
