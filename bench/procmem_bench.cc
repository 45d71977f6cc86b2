// The process memory against the running demo game, each operation next to a
// plain loop of system calls that moves the same bytes:
// - probing 65,536 pages and the whole 32-bit space with mgcrt (the target
//   looked up by name, then its memory map read) against one 1-byte
//   process_vm_readv per page, and against one plain read of the map;
// - memoryToFile and fileToMemory of 64 MiB against a loop that moves the
//   same range in 61,440-byte chunks with process_vm_readv / writev and
//   write / read.
// After the runs it prints each ratio (plain loop time / tool time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/qp0.h"
#include "app/demo_game/launcher.h"
#include "ratio_reporter.h"
#include "platform/linux/linux_file_system.h"
#include "platform/linux/process_service.h"

namespace kirimine {
namespace {

// Page numbers times 4096 give addresses: 65,536 pages from page 0x10000 cover 256 MiB, from
// 0x10000000 up to 0x1FFFFFFF.
constexpr int kFirstPage = 0x10000;  // 0x10000000, the demo game's area
constexpr int kProbePages = 65536;
constexpr int kAllPages = 1048576;  // the 32-bit space
constexpr std::uint32_t kScratch = 0x20000000;
constexpr int kScratchMib = 64;
// 64 << 20 is 67,108,864 bytes, kScratchMib MiB, the size passed to the demo game and the range
// set on the tool.
constexpr std::int32_t kTransferBytes = kScratchMib << 20;
// Fifteen 4096-byte pages; 64 MiB is 1,092 full chunks plus a last one of 16,384 bytes, which the
// min in the plain loops trims.
constexpr std::size_t kChunk = 61440;

// Counts the messages the tool shows; main prints the count so that failures that only show a
// message are seen.
class CountingSink : public MessageSink {
 public:
  void show(const Bytes&) override { ++count; }
  int count = 0;
};
class NoView : public MenuView {
 public:
  void setGroupCaption(const Bytes&) override {}
  bool loadGroupItems(const Bytes&) override { return false; }
  void setItemIndex(int) override {}
  void setAutoScroll(bool) override {}
  void setWindowSize(int, int) override {}
  void setGroupHeight(int) override {}
  void focusInputBox() override {}
};
class NoInputMethod : public InputMethod {
 public:
  std::uintptr_t focusedWindow() override { return 1; }
  std::uintptr_t takeContext(std::uintptr_t) override { return 0; }
  bool isOpen(std::uintptr_t) override { return false; }
  bool setOpen(std::uintptr_t, bool) override { return true; }
  bool releaseContext(std::uintptr_t, std::uintptr_t) override { return true; }
};

// The demo game, a scratch folder with the memory file, and the tool.
struct Bench {
  // Members are built in declaration order, so name and folder exist before game and files use
  // them, and processes before platform; reordering the fields would break this.
  Bench()
      : folder(makeFolder()),
        files(folder),
        game(name, writeRecords(folder), kScratchMib),
        platform{sink, files, view, ime, nullptr, nullptr, &processes},
        app(std::make_unique<QP0>(platform)) {
    // The memory file must already be 64 MiB before any run, since PlainFileToMemory opens it
    // without creating it and reads that many bytes.
    writeMemoryFile(kTransferBytes);
    app->setTargetExeName(name);
    app->setMemoryFileName("m.bin");
    app->setRange(kScratch, kTransferBytes);
    app->setQuietReadErrors();
  }
  ~Bench() { std::filesystem::remove_all(folder); }
  static std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirimine-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
  }
  static std::string writeRecords(const std::string& folder) {
    std::string path = folder + "/records.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(demo::kDemoRecords, f);
    std::fclose(f);
    return path;
  }
  // ftruncate sets the length without writing, so the file reads back as zeros until a transfer
  // fills it.
  void writeMemoryFile(std::int64_t size) {
    int fd = open(memoryFile().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && ftruncate(fd, size) == 0) close(fd);
  }
  // The file the tool calls m.bin, since its LinuxFileSystem works under folder.
  std::string memoryFile() const { return folder + "/m.bin"; }

  // A unique name lets the tool find this game by its executable name among other processes.
  std::string name = demo::uniqueGameName("KDBENCH");
  std::string folder;
  LinuxFileSystem files;
  demo::DemoGame game;
  CountingSink sink;
  NoView view;
  NoInputMethod ime;
  LinuxProcessService processes;
  Platform platform;
  std::unique_ptr<QP0> app;
};

// Set by main only once the game is ready, and read unchecked by every benchmark.
Bench* bench = nullptr;

// Moves n bytes at address in one iovec pair, reading from the target or writing into it, and
// returns the count moved or -1.
ssize_t copyPage(pid_t pid, std::uint64_t address, void* dst, std::size_t n, bool fromTarget) {
  iovec local{dst, n};
  iovec remote{reinterpret_cast<void*>(address), n};
  return fromTarget ? process_vm_readv(pid, &local, 1, &remote, 1, 0) : process_vm_writev(pid, &local, 1, &remote, 1, 0);
}

void plainProbe(benchmark::State& state, int firstPage, int pages) {
  std::uint8_t byte = 0;
  for (auto _ : state) {
    int readable = 0;
    // The page number is widened before multiplying, as the last page of the 32-bit space,
    // 1,048,575 * 4096, passes INT_MAX.
    for (int p = 0; p < pages; ++p)
      readable += copyPage(bench->game.pid(), static_cast<std::uint64_t>(firstPage + p) * 4096, &byte, 1, true) == 1;
    benchmark::DoNotOptimize(readable);
  }
}

void toolProbe(benchmark::State& state, int firstPage, int pages) {
  // The last page is inclusive: 0x10000 with 65,536 pages gives pages 0x10000 to 0x1FFFF.
  for (auto _ : state) bench->app->mgcrt(firstPage, firstPage + pages - 1);
  state.counters["regions"] = bench->app->regionCount();
}

void PlainProbe(benchmark::State& state) { plainProbe(state, kFirstPage, kProbePages); }
void ToolProbe(benchmark::State& state) { toolProbe(state, kFirstPage, kProbePages); }
void PlainProbeAll(benchmark::State& state) { plainProbe(state, 0, kAllPages); }
void ToolProbeAll(benchmark::State& state) { toolProbe(state, 0, kAllPages); }

// One plain read of the game's memory map, the least a probe from it costs.
void PlainMapRead(benchmark::State& state) {
  // The path is built once so that each iteration times only open, read and close.
  std::string path = "/proc/" + std::to_string(bench->game.pid()) + "/maps";
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t total = 0;
    for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<std::size_t>(got);
    close(fd);
    benchmark::DoNotOptimize(total);
  }
}

void PlainMemoryToFile(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(kChunk);
  for (auto _ : state) {
    // Reopening without O_TRUNC starts each iteration at offset 0 and overwrites the file in
    // place, keeping it 64 MiB.
    int fd = open(bench->memoryFile().c_str(), O_RDWR);
    for (std::int64_t at = 0; at < kTransferBytes; at += kChunk) {
      std::size_t n = std::min<std::int64_t>(kChunk, kTransferBytes - at);
      if (copyPage(bench->game.pid(), kScratch + static_cast<std::uint64_t>(at), buffer.data(), n, true) != static_cast<ssize_t>(n) ||
          write(fd, buffer.data(), n) != static_cast<ssize_t>(n))
        state.SkipWithError("plain copy failed");
    }
    close(fd);
  }
}

void ToolMemoryToFile(benchmark::State& state) {
  for (auto _ : state)
    if (bench->app->memoryToFile() != 0) state.SkipWithError("memoryToFile failed");
}

void PlainFileToMemory(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(kChunk);
  for (auto _ : state) {
    // Reads the file from offset 0 each time and writes it into the game's scratch range chunk by
    // chunk.
    int fd = open(bench->memoryFile().c_str(), O_RDWR);
    for (std::int64_t at = 0; at < kTransferBytes; at += kChunk) {
      std::size_t n = std::min<std::int64_t>(kChunk, kTransferBytes - at);
      if (read(fd, buffer.data(), n) != static_cast<ssize_t>(n) ||
          copyPage(bench->game.pid(), kScratch + static_cast<std::uint64_t>(at), buffer.data(), n, false) != static_cast<ssize_t>(n))
        state.SkipWithError("plain copy failed");
    }
    close(fd);
  }
}

void ToolFileToMemory(benchmark::State& state) {
  for (auto _ : state)
    if (bench->app->fileToMemory() != 0) state.SkipWithError("fileToMemory failed");
}

// RatioReporter keys each run by its name up to the first '/', so these function names are the
// strings main passes to printRatio.
BENCHMARK(PlainProbe)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ToolProbe)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PlainProbeAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ToolProbeAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PlainMapRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PlainMemoryToFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ToolMemoryToFile)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PlainFileToMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ToolFileToMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace kirimine

int main(int argc, char** argv) {
  using namespace kirimine;
  benchmark::Initialize(&argc, argv);
  Bench b;
  if (!b.game.ready()) {
    std::fprintf(stderr, "the demo game did not start\n");
    return 1;
  }
  bench = &b;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  // A goal of 20 asks mgcrt to be twenty times faster than the per-page loop; 0 prints the
  // map-read ratio alone, as that read is the least a probe costs.
  printRatio(reporter, "probe 65,536 pages (plain / mgcrt)", "PlainProbe", "ToolProbe", 20);
  printRatio(reporter, "probe 32-bit space (plain / mgcrt)", "PlainProbeAll", "ToolProbeAll", 20);
  printRatio(reporter, "probe 65,536 pages (map read / mgcrt)", "PlainMapRead", "ToolProbe", 0);
  printRatio(reporter, "probe 32-bit space (map read / mgcrt)", "PlainMapRead", "ToolProbeAll", 0);
  // A goal of 0.9 lets the tool take up to about 1.11 times the plain loop's time.
  printRatio(reporter, "64 MiB to file (plain / memoryToFile)", "PlainMemoryToFile", "ToolMemoryToFile", 0.9);
  printRatio(reporter, "64 MiB to memory (plain / fileToMemory)", "PlainFileToMemory", "ToolFileToMemory", 0.9);
  // Any count above zero means the tool showed messages while it was being timed.
  std::printf("messages shown during the runs: %d\n", b.sink.count);
  bench = nullptr;
  return 0;
}
