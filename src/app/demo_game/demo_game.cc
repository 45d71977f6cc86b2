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
// "set ADDRESS VALUE" (hexadecimal address, decimal value) stores a 32-bit
// number in its own memory, as the game changes a value while it is played;
// "quit" or the end of input ends it. The Windows build lays out the same
// pages; there it has no SIGUSR1 and cannot run itself again.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "demo_records.h"
#include "demo_system.h"

namespace {

constexpr std::uintptr_t kBase = 0x10000000;
constexpr std::uintptr_t kCodePage = 0x10030000;
constexpr std::uintptr_t kScratchBase = 0x20000000;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kAreaPages = 33;
constexpr std::size_t kTableBytes = 8 * kPage;

std::uint8_t* page(std::size_t n) { return reinterpret_cast<std::uint8_t*>(kBase + n * kPage); }

using demo::Access;

bool allow(std::size_t firstPage, std::size_t pages, Access access) {
  return demo::setAccess(page(firstPage), pages * kPage, access);
}

bool layOut(const std::string& recordsFile, std::string& error) {
  if (demo::mapFixed(kBase, kAreaPages * kPage, Access::none) == nullptr) return error = "cannot map 0x10000000", false;
  const Access rw = Access::readWrite;
  if (!allow(1, 8, rw) || !allow(10, 1, rw) || !allow(12, 9, rw) || !allow(22, 8, rw) || !allow(31, 1, rw))
    return error = "cannot set page access", false;
  std::memcpy(page(10), "work area", 9);
  std::memcpy(page(12), "HDR!castle table follows", 24);
  for (std::size_t i = 0; i < 8 * kPage; ++i) page(22)[i] = static_cast<std::uint8_t>(i * 7 + 3);
  std::memcpy(page(31), "kirimine demo game 1.0", 22);
  if (!allow(31, 1, Access::readOnly)) return error = "cannot set page access", false;
  std::uint8_t* code = demo::mapFixed(kCodePage, kPage, Access::readWrite);
  if (code == nullptr) return error = "cannot map the code page", false;
  std::memcpy(code, "code page", 9);
  if (!demo::setAccess(code, kPage, Access::readExecute)) return error = "cannot set page access", false;
  return demo::loadRecords(recordsFile, page(1), page(13), kTableBytes, error);
}

bool mapScratch(std::size_t mib) {
  std::size_t bytes = mib << 20;
  std::uint8_t* p = demo::mapFixed(kScratchBase, bytes, Access::readWrite);
  if (p == nullptr) return false;
  for (std::size_t i = 0; i < bytes; i += kPage) p[i] = static_cast<std::uint8_t>(i >> 12);
  return true;
}

// "set 10001024 13000": the game's own change of a value it keeps. An
// address outside its writable pages is refused, not written.
void setValue(const std::string& words) {
  std::uintptr_t address = 0;
  std::uint32_t value = 0;
  try {
    std::size_t used = 0;
    address = std::stoul(words, &used, 16);
    value = static_cast<std::uint32_t>(std::stoul(words.substr(used)));
  } catch (const std::exception&) {
    return;  // a mistyped line changes nothing
  }
  const bool inTables = address >= kBase + kPage && address + 4 <= kBase + 9 * kPage;
  const bool inCastles = address >= kBase + 13 * kPage && address + 4 <= kBase + 21 * kPage;
  if (inTables || inCastles) std::memcpy(reinterpret_cast<void*>(address), &value, 4);
}

void printRecords() {
  demo::writeOutput(demo::printRecords(page(1), page(13), kTableBytes));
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
  if (!imageFile.empty() && !demo::mapImage(imageFile)) {
    std::cerr << "kirimine-demo-game: cannot map " << imageFile << '\n';
    return 1;
  }
  demo::prepareInputAndOutput();
  demo::writeOutput("ready " + std::to_string(demo::processId()) + "\n");
  std::string line;
  for (;;) {
    bool printAsked = false;
    if (!demo::readInput(line, printAsked)) return 0;
    if (printAsked) printRecords();
    for (std::size_t nl; (nl = line.find('\n')) != std::string::npos; line.erase(0, nl + 1)) {
      // A console on Windows ends a typed line with CR LF.
      const std::size_t end = nl > 0 && line[nl - 1] == '\r' ? nl - 1 : nl;
      if (line.compare(0, end, "quit") == 0) return 0;
      if (line.compare(0, 5, "exec ") == 0 && nl > 5) demo::runAgainAs(line.substr(5, nl - 5), argc, argv);
      if (line.compare(0, 4, "set ") == 0 && nl > 4) setValue(line.substr(4, nl - 4));
      printRecords();
    }
  }
}
