// The files the benchmarks work on: made once per process in the folder named
// by KIRIMINE_BENCH_DIR, or in a temporary folder removed at exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace kirimine::bench {

inline constexpr std::int64_t kScanFileSize = std::int64_t{64} << 20;
// Read by the scan benchmarks only, so that its blocks match the same way in
// every run.
inline const Bytes kScanFileName = "scan.bin";

// The folder, with the scan file in it.
const std::string& benchFolder();

// A file of kScanFileSize random bytes from the same fixed seed as the scan
// file, made in the folder unless it is there with that size; for benchmarks
// that change their file.
void makeBenchFile(const Bytes& name);

}  // namespace kirimine::bench
