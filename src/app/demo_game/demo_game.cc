// kirimine-demo-game RECORDS [--scratch-mib N] [--image FILE]
//
// Lays out its memory as a 32-bit game's data lies, at fixed addresses below
// 4 GiB, with unreadable pages between the areas:
//
//   0x10000000  1 page   no access
//   0x10001000  8 pages  person table ("KRMN" "PERS" count, records at +16)
//   0x10009000  1 page   no access
//   0x1000A000  1 page   work area (short)
//   0x1000B000  1 page   no access
//   0x1000C000  9 pages  a header page, then the castle table ("KRMN" "CAST")
//   0x10015000  1 page   no access
//   0x10016000  8 pages  other data (no signature)
//   0x1001E000  1 page   no access
//   0x1001F000  1 page   read only (version text)
//   0x10020000  1 page   no access
//   0x10030000  1 page   code: read and execute ("code page")
//
// and, with --scratch-mib, N MiB of filler at 0x20000000 for benchmarks. With
// --image it maps FILE read-only, as Wine maps a Windows program's image.
// Prints "ready PID" when its memory is laid out; then every line on standard
// input (or SIGUSR1) prints the records; "exec ARGV0" runs the game afresh in
// the same process (the records file read again) under that first argument;
// "quit" or the end of input ends it.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "demo_records.h"

namespace {

constexpr std::uintptr_t kBase = 0x10000000;
constexpr std::uintptr_t kCodePage = 0x10030000;
constexpr std::uintptr_t kScratchBase = 0x20000000;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kAreaPages = 33;
constexpr std::size_t kTableBytes = 8 * kPage;

std::uint8_t* page(std::size_t n) { return reinterpret_cast<std::uint8_t*>(kBase + n * kPage); }

volatile std::sig_atomic_t printRequested = 0;
void onSignal(int) { printRequested = 1; }

void* mapFixed(std::uintptr_t at, std::size_t bytes, int protection) {
  void* p = mmap(reinterpret_cast<void*>(at), bytes, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  return p == reinterpret_cast<void*>(at) ? p : nullptr;
}

bool allow(std::size_t firstPage, std::size_t pages, int protection) {
  return mprotect(page(firstPage), pages * kPage, protection) == 0;
}

bool layOut(const std::string& recordsFile, std::string& error) {
  if (mapFixed(kBase, kAreaPages * kPage, PROT_NONE) == nullptr) return error = "cannot map 0x10000000", false;
  const int rw = PROT_READ | PROT_WRITE;
  if (!allow(1, 8, rw) || !allow(10, 1, rw) || !allow(12, 9, rw) || !allow(22, 8, rw) || !allow(31, 1, rw))
    return error = "cannot set page access", false;
  std::memcpy(page(10), "work area", 9);
  std::memcpy(page(12), "HDR!castle table follows", 24);
  for (std::size_t i = 0; i < 8 * kPage; ++i) page(22)[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::memcpy(page(31), "kirimine demo game 1.0", 22);
  if (!allow(31, 1, PROT_READ)) return error = "cannot set page access", false;
  auto* code = static_cast<std::uint8_t*>(mapFixed(kCodePage, kPage, PROT_READ | PROT_WRITE));
  if (code == nullptr) return error = "cannot map the code page", false;
  std::memcpy(code, "code page", 9);
  if (mprotect(code, kPage, PROT_READ | PROT_EXEC) != 0) return error = "cannot set page access", false;
  return demo::loadRecords(recordsFile, page(1), page(13), kTableBytes, error);
}

// The file stays mapped for the life of the game, as a program image does.
bool mapImage(const std::string& file) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool mapped = fstat(fd, &info) == 0 && info.st_size > 0 &&
                mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0) != MAP_FAILED;
  close(fd);
  return mapped;
}

// Runs this program again in this process, with the same arguments but the
// first; returns only when that fails.
void runAgainAs(const std::string& argv0, int argc, char** argv) {
  std::vector<char*> args{const_cast<char*>(argv0.c_str())};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execv("/proc/self/exe", args.data());
  std::cerr << "kirimine-demo-game: cannot run again\n";
}

bool mapScratch(std::size_t mib) {
  std::size_t bytes = mib << 20;
  auto* p = static_cast<std::uint8_t*>(mapFixed(kScratchBase, bytes, PROT_READ | PROT_WRITE));
  if (p == nullptr) return false;
  for (std::size_t i = 0; i < bytes; i += kPage) p[i] = static_cast<std::uint8_t>(i >> 12);
  return true;
}

void printRecords() {
  std::cout << demo::printRecords(page(1), page(13), kTableBytes) << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
  std::string recordsFile;
  std::string imageFile;
  std::size_t scratchMib = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--scratch-mib" && i + 1 < argc) scratchMib = std::stoul(argv[++i]);
    else if (a == "--image" && i + 1 < argc) imageFile = argv[++i];
    else recordsFile = a;
  }
  if (recordsFile.empty()) {
    std::cerr << "usage: kirimine-demo-game RECORDS [--scratch-mib N] [--image FILE]\n";
    return 2;
  }
  std::string error;
  if (!layOut(recordsFile, error) || (scratchMib > 0 && !mapScratch(scratchMib))) {
    std::cerr << "kirimine-demo-game: " << (error.empty() ? "cannot map the scratch area" : error) << '\n';
    return 1;
  }
  if (!imageFile.empty() && !mapImage(imageFile)) {
    std::cerr << "kirimine-demo-game: cannot map " << imageFile << '\n';
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = onSignal;  // no SA_RESTART: a signal ends the wait for input
  sigaction(SIGUSR1, &action, nullptr);
  std::cout << "ready " << getpid() << std::endl;
  std::string line;
  for (;;) {
    char buffer[256];
    ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      if (printRequested) printRequested = 0, printRecords();
      continue;
    }
    if (got <= 0) return 0;
    line.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t nl; (nl = line.find('\n')) != std::string::npos; line.erase(0, nl + 1)) {
      if (line.compare(0, nl, "quit") == 0) return 0;
      if (line.compare(0, 5, "exec ") == 0 && nl > 5) runAgainAs(line.substr(5, nl - 5), argc, argv);
      printRecords();
    }
  }
}
