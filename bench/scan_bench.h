#pragma once

#include <iosfwd>
#include <map>
#include <string>

namespace kirimine::bench {

// The scan benchmarks' throughputs as ratios to the sequential read, from the
// bytes per second of each benchmark by name; nothing when the sequential
// read did not run.
void printScanRatios(std::ostream& out, const std::map<std::string, double>& bytesPerSecond);

}  // namespace kirimine::bench
