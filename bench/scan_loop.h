// The scan that the benchmark times: a real engine run (finf, a chain of four
// byte tests and one store, oacc) over the file, next to the same work done
// with a system call per block.
#pragma once

#include <array>
#include <cstdint>

#include "app/core/qp0.h"

namespace kirimine::bench {

// One entry of the benchmark's chain: a test "byte at position below value",
// or a store of value at position into the write buffer.
struct BenchChainEntry {
  bool store;
  int position;
  std::uint8_t value;
};

// Matches about one random block in a hundred: (1/4)^3 * 164/256 = 1.0%.
// The store lands at position 4, which no test of any block length whose
// blocks start at multiples of 16 reads, so repeated runs match the same
// blocks.
inline constexpr std::array<BenchChainEntry, 5> kBenchChain{{
    {false, 0, 0x40},
    {false, 1, 0x40},
    {false, 2, 0x40},
    {false, 3, 0xA4},
    {true, 4, 0xFF},
}};

// The tests of the chain on one block (at least 5 bytes).
bool chainTestsPass(const std::uint8_t* block);
// The stores of the chain into a write buffer.
void applyChainStores(std::uint8_t* block);

// One scan of the named file in blocks of blockLength bytes, at most
// blockCount of them, opened and closed through the application's block file.
// The number of blocks that matched and were written back; -1 when the file
// could not be opened.
std::int64_t runScanBenchmarkLoop(QP0& app, const Bytes& fileName, int blockLength, std::int64_t blockCount);

// The same loop with plain FileSystem calls, a system call per block: the
// block file as it was before it kept a window of the file.
std::int64_t runUnbufferedBlockLoop(FileSystem& files, const Bytes& fileName, int blockLength,
                                    std::int64_t blockCount);

// The least any tool could do for the same scan: the file read in 1 MiB reads
// and each block tested in place, a block whose stores change it written
// straight back. No side file, no write buffer, no chain to walk.
std::int64_t runPlainBlockLoop(FileSystem& files, const Bytes& fileName, int blockLength, std::int64_t blockCount);

}  // namespace kirimine::bench
