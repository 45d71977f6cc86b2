#include "scan_loop.h"

#include <algorithm>
#include <vector>

namespace kirimine::bench {

bool chainTestsPass(const std::uint8_t* block) {
  for (const BenchChainEntry& e : kBenchChain) {
    if (!e.store && block[e.position] >= e.value) return false;
  }
  return true;
}

void applyChainStores(std::uint8_t* block) {
  for (const BenchChainEntry& e : kBenchChain) {
    if (e.store) block[e.position] = e.value;
  }
}

std::int64_t runScanBenchmarkLoop(QP0& app, const Bytes& fileName, int blockLength, std::int64_t blockCount) {
  app.setFileName(fileName);
  if (app.openWithStatus() != 0) return -1;
  app.setBlockLength(blockLength);
  app.setWriteLength(blockLength);
  std::int64_t hits = 0;
  for (std::int64_t k = 0; k < blockCount; ++k) {
    if (app.countedRead() < blockLength) break;
    if (!chainTestsPass(app.readBuffer.data())) continue;
    ++hits;
    std::copy_n(app.readBuffer.begin(), blockLength, app.writeBuffer.begin());
    applyChainStores(app.writeBuffer.data());
    app.seekBy(-blockLength);
    app.writeBlock();
  }
  app.close();
  return hits;
}

std::int64_t runUnbufferedBlockLoop(FileSystem& files, const Bytes& fileName, int blockLength,
                                    std::int64_t blockCount) {
  int handle = files.openExisting(fileName);
  if (handle < 0) return -1;
  std::vector<std::uint8_t> readBuffer(static_cast<std::size_t>(blockLength));
  std::vector<std::uint8_t> writeBuffer(readBuffer.size());
  std::int64_t hits = 0;
  for (std::int64_t k = 0; k < blockCount; ++k) {
    if (files.read(handle, readBuffer.data(), blockLength) < blockLength) break;
    if (!chainTestsPass(readBuffer.data())) continue;
    ++hits;
    writeBuffer = readBuffer;
    applyChainStores(writeBuffer.data());
    files.seek(handle, -blockLength, SeekFrom::Current);
    files.write(handle, writeBuffer.data(), blockLength);
  }
  files.close(handle);
  return hits;
}

}  // namespace kirimine::bench
