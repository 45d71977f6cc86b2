// The walk in place against every block stepped, on chains that it helps
// and chains that it cannot: the same counted run over the first 16 MiB of
// a file of random bytes in 100-byte blocks, once with blocks turned down in place and
// once without, timed in turn. The counter "ratio" is the time without over
// the time with: 1 or more means the walk in place costs nothing where it
// cannot help.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/core/qp0.h"
#include "bench_files.h"
#include "bench_platform.h"

namespace kirimine::bench {
namespace {

constexpr std::int64_t kScanned = std::int64_t{16} << 20;
constexpr int kBlock = 100;
const Bytes kFileName = "inplace.bin";

constexpr std::uint8_t kEq = 1, kNe = 2, kGe = 4, kLt = 5, kStore = 51;

struct Test {
  std::uint8_t code;
  int position;
  std::uint8_t value;
};

// The chains, each ending in a store at byte 5.
const std::vector<Test> kChains[] = {
    {{kGe, 0, 0x00}, {kStore, 5, 0xAA}},                    // the first test always passes
    {{kNe, 0, 0x00}, {kStore, 5, 0xAA}},                    // it passes for 255 of 256 blocks
    {{kLt, 0, 0x80}, {kStore, 5, 0xAA}},                    // for half of them
    {{kLt, 0, 0x40}, {kLt, 1, 0x40}, {kEq, 2, 0x07}, {kStore, 5, 0xAA}},  // few blocks match
};

std::int64_t runChain(QP0& app, const std::vector<Test>& chain, bool inPlace) {
  app.rejectsInPlace = inPlace;
  app.clr();
  if (!app.finf(kFileName, 0, kBlock, static_cast<int>(kScanned / kBlock))) return -1;
  for (const Test& t : chain) app.tr(t.code, t.position, t.value);
  app.file(kFileName);
  if (app.oacc() == 2) return -1;
  return app.hitCount;
}

void inPlaceAgainstStepped(benchmark::State& state) {
  makeBenchFile(kFileName);
  const std::vector<Test>& chain = kChains[state.range(0)];
  BenchPlatform p(benchFolder());
  QP0 app(p.platform);
  using Clock = std::chrono::steady_clock;
  Clock::duration withInPlace{}, stepped{};
  std::int64_t hits = 0;
  runChain(app, chain, true);  // the first run's stores change the file; later runs write it back as it is
  // Each goes first in every other iteration, so that neither gains from
  // what the other left in the caches.
  bool inPlaceFirst = true;
  for (auto _ : state) {
    std::int64_t got[2] = {};
    for (const bool inPlace : {inPlaceFirst, !inPlaceFirst}) {
      const Clock::time_point start = Clock::now();
      got[inPlace] = runChain(app, chain, inPlace);
      (inPlace ? withInPlace : stepped) += Clock::now() - start;
    }
    if (got[0] != got[1]) state.SkipWithError("the runs disagree");
    hits = got[1];
    inPlaceFirst = !inPlaceFirst;
  }
  if (hits < 0 || !p.sink.shown.empty()) state.SkipWithError("the run failed");
  state.counters["ratio"] = std::chrono::duration<double>(stepped) / std::chrono::duration<double>(withInPlace);
  state.counters["matched%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(kScanned / kBlock);
}

BENCHMARK(inPlaceAgainstStepped)
    ->Name("in_place/against_stepped")
    ->ArgName("chain")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kirimine::bench
