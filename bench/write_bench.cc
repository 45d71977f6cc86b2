// Runs that write: a counted run changing every block of a 64 MiB file, with
// and without the backup copies that the application keeps before a file's
// first change (the copy itself is made before the timing starts), and copy
// runs whose read file is also their write file, with the written range well
// apart from the read one or just ahead of it (every block read was written
// 4 KiB of blocks earlier).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "bench_files.h"
#include "bench_platform.h"
#include "fileio/backup_guard.h"
#include "write_loop.h"

namespace kirimine::bench {
namespace {

const Bytes kChangeFileName = "change.bin";
const Bytes kCopyFileName = "copy.bin";
constexpr int kCopyBlocks = 16384;
constexpr int kCopyApart = 32 << 20;
constexpr int kCopyAhead = 4096;

// The value stored in every block by the k-th run: two values in turn, so
// that every run changes every block.
std::uint8_t storedValue(std::int64_t k) { return k % 2 == 0 ? 0x55 : 0xAA; }

class FixedClock : public Clock {
 public:
  Bytes localStamp() override { return "20261213-120000"; }
};

// The platform as the application has it: the real files, seen through the
// backup copies' guard when copies are kept.
struct WritePlatform {
  explicit WritePlatform(bool keepCopies) : p(benchFolder()) {
    if (keepCopies) guard.emplace(p.files, clock, p.sink);
    FileSystem& files = keepCopies ? static_cast<FileSystem&>(*guard) : p.files;
    platform.emplace(Platform{p.sink, files, p.view, p.inputMethod});
  }
  BenchPlatform p;
  FixedClock clock;
  std::optional<BackupGuard> guard;
  std::optional<Platform> platform;
};

void changeEveryBlock(benchmark::State& state, bool keepCopies) {
  const int block = static_cast<int>(state.range(0));
  const std::int64_t blocks = kScanFileSize / block;
  makeBenchFile(kChangeFileName);
  WritePlatform w(keepCopies);
  QP0 app(*w.platform);
  // The first change of the file is the one that copies it.
  std::int64_t runs = 0;
  std::int64_t written = runChangeEveryBlock(app, kChangeFileName, block, blocks, storedValue(runs++));
  for (auto _ : state) written = runChangeEveryBlock(app, kChangeFileName, block, blocks, storedValue(runs++));
  if (written != blocks || !w.p.sink.shown.empty())
    state.SkipWithError(w.p.sink.shown.empty() ? "not every block was written" : w.p.sink.shown.front().c_str());
  state.SetBytesProcessed(state.iterations() * kScanFileSize);
}

void copyInOneFile(benchmark::State& state, int writeStart) {
  const int block = static_cast<int>(state.range(0));
  const int blocks = std::min(kCopyBlocks, kCopyApart / block);
  makeBenchFile(kCopyFileName);
  WritePlatform w(false);
  QP0 app(*w.platform);
  std::int64_t runs = 0, copied = 0;
  for (auto _ : state) copied = runCopyInOneFile(app, kCopyFileName, block, blocks, 0, writeStart, storedValue(runs++));
  if (copied != blocks || !w.p.sink.shown.empty())
    state.SkipWithError(w.p.sink.shown.empty() ? "not every block was copied" : w.p.sink.shown.front().c_str());
  state.SetBytesProcessed(state.iterations() * std::int64_t{blocks} * block);
}

void inMilliseconds(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); }

BENCHMARK_CAPTURE(changeEveryBlock, no_copies, false)
    ->Name("scan/change_every_block")
    ->Arg(16)->Arg(100)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(changeEveryBlock, copies, true)
    ->Name("scan/change_every_block_copies_kept")
    ->Arg(16)->Arg(100)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(copyInOneFile, apart, kCopyApart)
    ->Name("scan/copy_in_one_file_apart")
    ->Arg(8)->Arg(256)->Arg(4096)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(copyInOneFile, ahead, kCopyAhead)
    ->Name("scan/copy_in_one_file_ahead")
    ->Arg(8)->Arg(256)->Arg(4096)->Apply(inMilliseconds);

}  // namespace
}  // namespace kirimine::bench
