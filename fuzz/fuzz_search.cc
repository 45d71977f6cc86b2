// The files a value search keeps in the game folder, as the find dialog
// reads them when it opens: find\search.cand (any bytes: a damaged or foreign
// file must be refused, a sound one taken whole) and find\watch.txt. The
// first two bytes give the length of the search file's part; the rest is
// the watch list. The game is one whose memory reads as zeros, so that the
// candidates' rows, every next scan, the write and the program lines run
// over whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/core/value_search.h"
#include "platform/linux/linux_file_system.h"
#include "procmem/saved_search.h"

namespace {

using namespace kirimine;

class ZeroGame : public ProcessService {
 public:
  bool listProcesses(std::vector<ProcessEntry>& out) override {
    out.clear();
    return true;
  }
  bool stillRunning(const ProcessEntry&) override { return true; }
  int openMemory(std::uint32_t) override { return 1; }
  bool readMemory(int, std::uint32_t address, void* dst, std::size_t n) override {
    if (address < 0x10000 || n > 0x100000) return false;
    std::memset(dst, 0, n);
    return true;
  }
  bool writeMemory(int, std::uint32_t address, const void*, std::size_t) override { return address >= 0x10000; }
  bool closeMemory(int) override { return true; }
  bool readableRuns(int, std::uint64_t, std::uint64_t, std::vector<MappedRun>& out) override {
    out = {{0x10000, 0x30000, true, true}};
    return true;
  }
};

// The file's digest (FNV-1a over the bytes before it), little-endian.
std::string withDigest(const std::string& body) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
  std::string out = body;
  for (int i = 0; i < 8; ++i) out += static_cast<char>((h >> (8 * i)) & 0xFF);
  return out;
}

class NoClipboard : public Clipboard {
 public:
  bool putText(const Bytes& text) override { return !text.empty(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t searchLength = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("kirimine-fuzz-search-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p / "find");
    return p;
  }();
  const std::string searchFile = withDigest("KRMNFIND" + bytes.substr(0, searchLength));
  LinuxFileSystem files(folder.string());
  files.writeWholeFile(kSavedSearchPath, searchFile);
  files.writeWholeFile(kWatchListPath, bytes.substr(searchLength));

  // A file that decodes is one the program wrote: written again, it is the same.
  if (std::optional<SavedSearch> search = decodeSearch(searchFile)) {
    if (encodeSearch(*search) != searchFile) __builtin_trap();
  }

  ZeroGame game;
  NoClipboard clipboard;
  ValueSearch dialog(game, files);
  dialog.countText();
  dialog.candidateRows();
  for (std::size_t i = 0; i <= std::size(kConditionWords); ++i) dialog.nextScan(i, "1");
  dialog.watch(0, "name");
  dialog.watchRows();
  dialog.setValue(0, "1");
  dialog.copySnippet(0, clipboard);
  dialog.unwatch(0);
  return 0;
}
