#pragma once

#include <iosfwd>
#include <map>
#include <string>

namespace kirimine::bench {

// The scan benchmarks' results: the paired ratios against their goals, then
// each throughput as a ratio to the sequential read. From the bytes per second
// and the paired ratios of each benchmark by name; a part whose benchmarks
// did not run is left out.
void printScanRatios(std::ostream& out, const std::map<std::string, double>& bytesPerSecond,
                     const std::map<std::string, double>& pairedRatios);

}  // namespace kirimine::bench
