// The value search against the demo game with a large filler area (1 GiB by
// default; KIRIMINE_FIND_BENCH_MIB sets another size), each next to a plain
// loop of system calls that moves the same bytes:
// - a first scan for a u32 of every writable region against a bare read of
//   the same regions in 1 MiB pieces;
// - a next scan of 1,048,576 candidates (one every 64 bytes of 64 MiB)
//   against one read of the pages that hold them, in 1 MiB pieces.
// The searches read on every core (up to four), as kirimine-cli does; the
// plain loops are one thread, the bare read a single reader manages.
// After the runs it prints each ratio (plain loop time / search time) and
// the bytes a candidate costs.
#include <benchmark/benchmark.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/demo_game/launcher.h"
#include "ratio_reporter.h"
#include "platform/linux/process_service.h"
#include "procmem/value_find.h"

namespace kirimine {
namespace {

constexpr std::uint32_t kScratch = 0x20000000;
constexpr std::size_t kCandidates = std::size_t{1} << 20;
constexpr std::size_t kCandidateStep = 64;

int scratchMib() {
  const char* mib = std::getenv("KIRIMINE_FIND_BENCH_MIB");
  return mib != nullptr ? std::atoi(mib) : 1024;
}

struct Bench {
  Bench() : folder(makeFolder()), game(name, writeRecords(folder), scratchMib()) {
    handle = processes.openMemory(static_cast<std::uint32_t>(game.pid()));
    regions = scanRegions(processes, handle, false).value_or(std::vector<ScanRegion>{});
    candidates = CandidateSet(ValueType::kU32, 4);
    for (std::size_t i = 0; i < kCandidates; ++i)
      candidates.add(static_cast<std::uint32_t>(kScratch + i * kCandidateStep), std::string(4, '\0'));
  }
  ~Bench() { std::filesystem::remove_all(folder); }
  static std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirimine-find-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
  }
  static std::string writeRecords(const std::string& folder) {
    std::string path = folder + "/records.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(demo::kDemoRecords, f);
    std::fclose(f);
    return path;
  }

  std::string name = demo::uniqueGameName("KFBENCH");
  std::string folder;
  demo::DemoGame game;
  LinuxProcessService processes;
  int handle = -1;
  std::vector<ScanRegion> regions;
  CandidateSet candidates;
};

Bench* bench = nullptr;

// The plain reads the tool is measured against: 1 MiB at a time.
constexpr std::size_t kPlainPiece = std::size_t{1} << 20;

std::size_t plainRead(std::uint64_t start, std::uint64_t end, std::vector<std::uint8_t>& buffer) {
  std::size_t total = 0;
  for (std::uint64_t at = start; at < end; at += kPlainPiece) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kPlainPiece, end - at));
    iovec local{buffer.data(), n};
    iovec remote{reinterpret_cast<void*>(at), n};
    const ssize_t got = process_vm_readv(bench->game.pid(), &local, 1, &remote, 1, 0);
    total += got > 0 ? static_cast<std::size_t>(got) : 0;
  }
  return total;
}

void PlainBulkRead(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(kPlainPiece);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const ScanRegion& r : bench->regions) bytes += plainRead(r.start, r.end, buffer);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MiB"] = static_cast<double>(bytes >> 20);
}

void FirstScanU32(benchmark::State& state) {
  const FirstScan scan{ValueType::kU32, std::string("\x78\x56\x34\x12", 4), false, false};
  CandidateSet found;
  for (auto _ : state)
    if (firstScan(bench->processes, bench->handle, scan, found) != ScanOutcome::kDone) state.SkipWithError("scan failed");
  state.counters["found"] = static_cast<double>(found.size());
}

void PlainCandidatePages(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(kPlainPiece);
  for (auto _ : state) benchmark::DoNotOptimize(plainRead(kScratch, kScratch + kCandidates * kCandidateStep, buffer));
}

void NextScanChanged(benchmark::State& state) {
  const NextScan scan{Condition::kChanged, {}};
  std::size_t kept = 0;
  for (auto _ : state) kept = nextScan(bench->processes, bench->handle, bench->candidates, scan).size();
  state.counters["kept"] = static_cast<double>(kept);
}

BENCHMARK(PlainBulkRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FirstScanU32)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainCandidatePages)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(NextScanChanged)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace kirimine

int main(int argc, char** argv) {
  using namespace kirimine;
  benchmark::Initialize(&argc, argv);
  Bench b;
  if (!b.game.ready() || b.handle < 0) {
    std::fprintf(stderr, "the demo game did not start, or its memory cannot be read\n");
    return 1;
  }
  bench = &b;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nfiller area: %d MiB\n", scratchMib());
  printRatio(reporter, "first scan u32 (bulk read / first scan)", "PlainBulkRead", "FirstScanU32", 0.8);
  printRatio(reporter, "next scan 1 M candidates (page read / next scan)", "PlainCandidatePages", "NextScanChanged", 1.0);
  std::printf("bytes per candidate: %zu while the values agree", b.candidates.bytesPerCandidate());
  CandidateSet differing(ValueType::kU32, 4);
  differing.add(0x1000, std::string(4, '\0'));
  differing.add(0x2000, std::string(4, '\1'));
  std::printf(", %zu when they differ\n", differing.bytesPerCandidate());
  bench = nullptr;
  return 0;
}
