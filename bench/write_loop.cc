/*
 * Builds two write runs of the engine, each with a chain of one store of value at kStoredByte and
 * no tests, so every block passed is a hit; both return hitCount.
 */
#include "write_loop.h"

namespace kirimine::bench {
namespace {
constexpr std::uint8_t kStore = 51;  // UL: the value into the write buffer
}  // namespace

std::int64_t runChangeEveryBlock(QP0& app, const Bytes& fileName, int blockLength, std::int64_t blockCount,
                                 std::uint8_t value) {
  app.clr();
  if (!app.finf(fileName, 0, blockLength, static_cast<int>(blockCount))) return -1;
  app.tr(kStore, kStoredByte, value);
  app.file(fileName);
  if (app.oacc() == 2) return -1;
  return app.hitCount;
}

std::int64_t runCopyInOneFile(QP0& app, const Bytes& fileName, int blockLength, int blockCount, int readStart,
                              int writeStart, std::uint8_t value) {
  app.clr();
  app.rfile(fileName);
  app.wfile(fileName);
  // Only a failing rfinf gives -1; oaccw's result is not checked, so hitCount is returned whatever
  // it reports.
  if (!app.rfinf(readStart, blockLength, blockCount)) return -1;
  app.wfinf(writeStart);
  app.tr(kStore, kStoredByte, value);
  app.oaccw();
  return app.hitCount;
}

}  // namespace kirimine::bench
