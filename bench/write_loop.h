// Runs of the real engine that write every block they pass: a counted run
// changing every block of a file, and a copy run whose read file is its write
// file. Each stores a given value at byte 5 of every block, so that runs with
// alternating values change every block each time.
#pragma once

#include <cstdint>

#include "app/core/qp0.h"

namespace kirimine::bench {

inline constexpr int kStoredByte = 5;

// finf, a chain of one store, oacc: the blocks written; -1 when the file
// could not be opened.
std::int64_t runChangeEveryBlock(QP0& app, const Bytes& fileName, int blockLength, std::int64_t blockCount,
                                 std::uint8_t value);

// rfile and wfile naming the same file, rfinf, wfinf, a chain of one store,
// oaccw: the blocks copied.
std::int64_t runCopyInOneFile(QP0& app, const Bytes& fileName, int blockLength, int blockCount, int readStart,
                              int writeStart, std::uint8_t value);

}  // namespace kirimine::bench
