/*
 * Runs one benchmark scan over a file of fixed-length blocks in three ways, each returning the
 * number of blocks whose chain tests pass, or -1 on failure. chainTestsPass and applyChainStores
 * walk kBenchChain: the first uses only the test entries and the second only the store entries.
 * The two hand-written loops share these helpers, while the engine loop hands the same entries to
 * the application as tr commands.
 */
#include "scan_loop.h"

#include <algorithm>
#include <vector>

namespace kirimine::bench {

bool chainTestsPass(const std::uint8_t* block) {
  for (const BenchChainEntry& e : kBenchChain) {
    // A block passes only if every test entry holds, and store entries are skipped, so where
    // stores sit in the chain does not change the result.
    if (!e.store && block[e.position] >= e.value) return false;
  }
  return true;
}

void applyChainStores(std::uint8_t* block) {
  for (const BenchChainEntry& e : kBenchChain) {
    if (e.store) block[e.position] = e.value;
  }
}

// The real engine: the chain built with the same commands a program uses
// (four LT tests and one UL store), then one counted run with oacc.
std::int64_t runScanBenchmarkLoop(QP0& app, const Bytes& fileName, int blockLength, std::int64_t blockCount) {
  constexpr std::uint8_t kLessThan = 5;
  constexpr std::uint8_t kStore = 51;
  app.clr();
  if (!app.finf(fileName, 0, blockLength, static_cast<int>(blockCount))) return -1;
  for (const BenchChainEntry& e : kBenchChain) app.tr(e.store ? kStore : kLessThan, e.position, e.value);
  app.file(fileName);
  // An oacc result of 2 is taken as failure; any other result returns the engine's hitCount.
  if (app.oacc() == 2) return -1;
  return app.hitCount;
}

std::int64_t runUnbufferedBlockLoop(FileSystem& files, const Bytes& fileName, int blockLength,
                                    std::int64_t blockCount) {
  int handle = files.openExisting(fileName);
  if (handle < 0) return -1;
  std::vector<std::uint8_t> readBuffer(static_cast<std::size_t>(blockLength));
  std::vector<std::uint8_t> writeBuffer(readBuffer.size());
  std::int64_t hits = 0;
  for (std::int64_t k = 0; k < blockCount; ++k) {
    // A short read ends the scan, so a trailing part shorter than one block is never tested.
    if (files.read(handle, readBuffer.data(), blockLength) < blockLength) break;
    if (!chainTestsPass(readBuffer.data())) continue;
    ++hits;
    // The stores go into a copy, so readBuffer keeps the bytes the file held.
    writeBuffer = readBuffer;
    applyChainStores(writeBuffer.data());
    // The read moved the position forward by blockLength, so stepping back that far puts the write
    // over the block just read and leaves the position after it.
    files.seek(handle, -blockLength, SeekFrom::Current);
    files.write(handle, writeBuffer.data(), blockLength);
  }
  files.close(handle);
  return hits;
}

std::int64_t runPlainBlockLoop(FileSystem& files, const Bytes& fileName, int blockLength, std::int64_t blockCount) {
  constexpr int kRead = 1 << 20;
  int handle = files.openExisting(fileName);
  if (handle < 0) return -1;
  std::vector<std::uint8_t> window(kRead);
  std::vector<std::uint8_t> block(static_cast<std::size_t>(blockLength));
  std::int64_t hits = 0, blocks = 0, start = 0;
  // start is the file offset of the window's first byte, and a read shorter than one block ends
  // the loop.
  for (int got; blocks < blockCount && (got = files.read(handle, window.data(), kRead)) >= blockLength; start += got) {
    // Only whole blocks inside the window are taken, and blocks counts across windows, so
    // blockCount caps the whole scan.
    for (int at = 0; at + blockLength <= got && blocks < blockCount; at += blockLength, ++blocks) {
      std::uint8_t* bytes = window.data() + at;
      if (!chainTestsPass(bytes)) continue;
      ++hits;
      std::copy(bytes, bytes + blockLength, block.begin());
      applyChainStores(block.data());
      // A matched block that the stores leave unchanged, such as one whose byte 4 is already 0xFF,
      // is counted but not written.
      if (std::equal(block.begin(), block.end(), bytes)) continue;
      files.seek(handle, start + at, SeekFrom::Start);
      files.write(handle, block.data(), blockLength);
      // The position returns to the end of the window, so the next read continues where the last
      // one stopped.
      files.seek(handle, start + got, SeekFrom::Start);
    }
  }
  files.close(handle);
  return hits;
}

}  // namespace kirimine::bench
