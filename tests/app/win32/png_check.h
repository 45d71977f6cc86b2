// What a test needs to know of a PNG file: its size and how many colours
// its pixels have (read through the Windows Imaging Component).
#pragma once

#include <string>

namespace kirimine::testing {

struct PngSummary {
  bool read = false;
  unsigned width = 0;
  unsigned height = 0;
  std::size_t colours = 0;
};

PngSummary summarisePng(const std::wstring& file);

}  // namespace kirimine::testing
