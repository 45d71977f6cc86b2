/*
 * Gives the demo game's system services through POSIX calls: anonymous memory at a fixed address,
 * access changes, a read-only file mapping, Shift-JIS conversion through iconv and re-execution of
 * the running program. prepareInputAndOutput installs a SIGUSR1 handler that sets printRequested.
 * readInput checks that flag when the signal breaks a read, which is how a request for the records
 * reaches the game between lines.
 */
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <vector>

#include "demo_system.h"

namespace demo {
namespace {

volatile std::sig_atomic_t printRequested = 0;
void onSignal(int) { printRequested = 1; }

int protectionOf(Access access) {
  switch (access) {
    case Access::readWrite: return PROT_READ | PROT_WRITE;
    case Access::readOnly: return PROT_READ;
    case Access::readExecute: return PROT_READ | PROT_EXEC;
    case Access::none: break;
  }
  return PROT_NONE;
}

std::string convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // When iconv cannot open this pair of encodings, the text comes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string in = text;
  // Leaves room for four output bytes per input byte plus four, so the conversion is done in a
  // single call.
  std::string out(in.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t srcLeft = in.size();
  std::size_t dstLeft = out.size();
  std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // Invalid or incomplete input fails the whole conversion, which then gives "?".
  if (r == static_cast<std::size_t>(-1)) return "?";
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace

std::uint8_t* mapFixed(std::uintptr_t at, std::size_t bytes, Access access) {
  void* p = mmap(reinterpret_cast<void*>(at), bytes, protectionOf(access),
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  // A kernel that does not know MAP_FIXED_NOREPLACE may place the memory elsewhere, so any address
  // other than the one asked for counts as failure.
  return p == reinterpret_cast<void*>(at) ? static_cast<std::uint8_t*>(p) : nullptr;
}

bool setAccess(std::uint8_t* at, std::size_t bytes, Access access) {
  return mprotect(at, bytes, protectionOf(access)) == 0;
}

bool mapImage(const std::string& file) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // An empty file counts as failure. The mapping stays after close and is never unmapped.
  bool mapped = fstat(fd, &info) == 0 && info.st_size > 0 &&
                mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0) != MAP_FAILED;
  close(fd);
  return mapped;
}

std::string toShiftJis(const std::string& utf8) { return convert(utf8, "CP932", "UTF-8"); }
std::string fromShiftJis(const std::string& sjis) { return convert(sjis, "UTF-8", "CP932"); }

unsigned long processId() { return static_cast<unsigned long>(getpid()); }

void prepareInputAndOutput() {
  struct sigaction action {};
  action.sa_handler = onSignal;  // no SA_RESTART: a signal ends the wait for input
  sigaction(SIGUSR1, &action, nullptr);
}

bool readInput(std::string& line, bool& printAsked) {
  for (;;) {
    char buffer[256];
    ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      // The read was interrupted by some other signal, so it reads again.
      if (!printRequested) continue;
      printRequested = 0;
      printAsked = true;
      return true;
    }
    // End of input or a read error.
    if (got <= 0) return false;
    line.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
}

void writeOutput(const std::string& utf8) { std::cout << utf8 << std::flush; }

void runAgainAs(const std::string& argv0, int argc, char** argv) {
  std::vector<char*> args{const_cast<char*>(argv0.c_str())};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  // Returns only if execv fails.
  execv("/proc/self/exe", args.data());
  std::cerr << "kirimine-demo-game: cannot run again\n";
}

}  // namespace demo
