// Scan throughput: the block loop of scan_loop.h over a 64 MiB file, for
// 16-, 256- and 4096-byte blocks, next to a plain sequential read of the same
// file in 1 MiB reads and a plain loop doing the same tests on those reads.
// The file is made once per process (bench_files.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <iomanip>
#include <ostream>
#include <vector>

#include "bench_files.h"
#include "bench_platform.h"
#include "scan_bench.h"
#include "scan_loop.h"

namespace kirimine::bench {
namespace {

constexpr int kSequentialRead = 1 << 20;

// The whole scan file in 1 MiB reads; the bytes read.
std::int64_t readSequentially(FileSystem& files, std::vector<char>& buffer) {
  int handle = files.openExisting(kScanFileName);
  std::int64_t total = 0;
  for (int got; (got = files.read(handle, buffer.data(), kSequentialRead)) > 0;) total += got;
  files.close(handle);
  benchmark::DoNotOptimize(buffer.data());
  return total;
}

void sequentialRead(benchmark::State& state) {
  BenchPlatform p(benchFolder());
  std::vector<char> buffer(kSequentialRead);
  for (auto _ : state) {
    if (readSequentially(p.files, buffer) != kScanFileSize) state.SkipWithError("the scan file is short");
  }
  state.SetBytesProcessed(state.iterations() * kScanFileSize);
}

void reportBlocks(benchmark::State& state, std::int64_t hits, std::int64_t blocks) {
  state.SetBytesProcessed(state.iterations() * kScanFileSize);
  state.counters["matched%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(blocks);
}

void blockLoop(benchmark::State& state) {
  int block = static_cast<int>(state.range(0));
  BenchPlatform p(benchFolder());
  QP0 app(p.platform);
  std::int64_t hits = 0;
  for (auto _ : state) hits = runScanBenchmarkLoop(app, kScanFileName, block, kScanFileSize / block);
  if (hits < 0 || !p.sink.shown.empty()) {
    state.SkipWithError(p.sink.shown.empty() ? "open error" : p.sink.shown.front().c_str());
  }
  reportBlocks(state, hits, kScanFileSize / block);
}

// A loop that works on the file through plain FileSystem calls, without the
// application (see scan_loop.h).
using FileSystemLoop = std::int64_t (*)(FileSystem&, const Bytes&, int, std::int64_t);

void fileSystemLoop(benchmark::State& state, FileSystemLoop loop) {
  int block = static_cast<int>(state.range(0));
  BenchPlatform p(benchFolder());
  std::int64_t hits = 0;
  for (auto _ : state) hits = loop(p.files, kScanFileName, block, kScanFileSize / block);
  if (hits < 0) state.SkipWithError("open error");
  reportBlocks(state, hits, kScanFileSize / block);
}

// A loop and the sequential read timed in turn, one of each per iteration,
// and the ratio of their summed times: both are then taken at the same speed
// of the machine. On this shared virtual machine the speed of memory changes
// by up to four times between benchmarks run seconds apart, which moves the
// ratios of the separate benchmarks above as much.
template <typename Loop>
void pairedWithSequentialRead(benchmark::State& state, BenchPlatform& p, Loop loop) {
  using Clock = std::chrono::steady_clock;
  std::vector<char> buffer(kSequentialRead);
  Clock::duration sequential{}, looped{};
  std::int64_t hits = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (readSequentially(p.files, buffer) != kScanFileSize) state.SkipWithError("the scan file is short");
    const Clock::time_point read = Clock::now();
    hits = loop();
    looped += Clock::now() - read;
    sequential += read - start;
  }
  if (hits < 0 || !p.sink.shown.empty()) state.SkipWithError("the loop failed");
  state.counters["ratio"] = std::chrono::duration<double>(sequential) / std::chrono::duration<double>(looped);
}

void pairedBlockLoop(benchmark::State& state) {
  const int block = static_cast<int>(state.range(0));
  BenchPlatform p(benchFolder());
  QP0 app(p.platform);
  pairedWithSequentialRead(state, p,
                           [&] { return runScanBenchmarkLoop(app, kScanFileName, block, kScanFileSize / block); });
}

void pairedPlainLoop(benchmark::State& state) {
  const int block = static_cast<int>(state.range(0));
  BenchPlatform p(benchFolder());
  pairedWithSequentialRead(state, p,
                           [&] { return runPlainBlockLoop(p.files, kScanFileName, block, kScanFileSize / block); });
}

// Each loop runs for 16-, 256- and 4096-byte blocks, timed by the clock.
void forEachBlockSize(benchmark::internal::Benchmark* b) {
  b->Arg(16)->Arg(256)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(sequentialRead)->Name("scan/sequential_1MiB")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(blockLoop)->Name("scan/block_loop")->Apply(forEachBlockSize);
BENCHMARK_CAPTURE(fileSystemLoop, plain, runPlainBlockLoop)->Name("scan/plain_loop")->Apply(forEachBlockSize);
BENCHMARK(pairedBlockLoop)->Name("scan/paired_block_loop")->Apply(forEachBlockSize);
BENCHMARK(pairedPlainLoop)->Name("scan/paired_plain_loop")->Apply(forEachBlockSize);
BENCHMARK_CAPTURE(fileSystemLoop, unbuffered, runUnbufferedBlockLoop)
    ->Name("scan/unbuffered_loop")
    ->Apply(forEachBlockSize);

double mibPerSecond(double bytesPerSecond) { return bytesPerSecond / (1 << 20); }

struct ScanGoal {
  const char* block;
  double ratio;
};
constexpr ScanGoal kScanGoals[] = {{"16", 0.04}, {"256", 0.35}, {"4096", 0.8}};

void printPairedRatios(std::ostream& out, const std::map<std::string, double>& ratios) {
  if (ratios.empty()) return;
  out << "\nscan against sequential 1 MiB reads of the same 64 MiB file, timed in turn\n"
      << "(sequential time / loop time; 1 = as fast as the read):\n"
      << "block  block loop   plain loop   goal for the block loop\n";
  for (const ScanGoal& goal : kScanGoals) {
    auto engine = ratios.find(std::string("scan/paired_block_loop/") + goal.block);
    auto plain = ratios.find(std::string("scan/paired_plain_loop/") + goal.block);
    out << std::setw(5) << goal.block << std::fixed << std::setprecision(4);
    for (auto it : {engine, plain}) {
      if (it == ratios.end()) out << std::setw(13) << "-";
      else out << std::setw(13) << it->second;
    }
    out << std::setprecision(2) << "   >= " << goal.ratio;
    if (engine != ratios.end()) out << (engine->second >= goal.ratio ? ": met" : ": not met");
    out << '\n';
  }
}

}  // namespace

void printScanRatios(std::ostream& out, const std::map<std::string, double>& bytesPerSecond,
                     const std::map<std::string, double>& pairedRatios) {
  printPairedRatios(out, pairedRatios);
  auto sequential = bytesPerSecond.find("scan/sequential_1MiB");
  if (sequential == bytesPerSecond.end() || sequential->second <= 0) return;
  double base = sequential->second;
  out << "\nscan throughput on a 64 MiB file, against sequential 1 MiB reads ("
      << std::fixed << std::setprecision(0) << mibPerSecond(base) << " MiB/s = 1):\n";
  out << "block  block loop MiB/s   ratio   plain loop MiB/s   ratio   unbuffered MiB/s   ratio\n";
  for (const char* block : {"16", "256", "4096"}) {
    auto buffered = bytesPerSecond.find(std::string("scan/block_loop/") + block);
    auto plain = bytesPerSecond.find(std::string("scan/plain_loop/") + block);
    auto unbuffered = bytesPerSecond.find(std::string("scan/unbuffered_loop/") + block);
    out << std::setw(5) << block;
    for (auto it : {buffered, plain, unbuffered}) {
      if (it == bytesPerSecond.end()) {
        out << std::setw(19) << "-" << std::setw(8) << "-";
        continue;
      }
      out << std::setw(19) << std::setprecision(1) << mibPerSecond(it->second) << std::setw(8)
          << std::setprecision(4) << it->second / base;
    }
    out << '\n';
  }
}

}  // namespace kirimine::bench
