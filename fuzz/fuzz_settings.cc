// A settings text loaded as one item in one parse mode, then (for a change
// file) applied. The first three bytes choose the item, the mode and the
// expected count, so that refused items and modes are reached as well; the
// rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr int kModes[] = {0, 1, 2, 3, 21, 7};
  if (size < 3) return 0;
  kirimine::fuzz::FuzzApp f;
  f.write("s.txt", std::string(reinterpret_cast<const char*>(data) + 3, size - 3));
  // The menu engine has a currentItem of its own: go through the settings data.
  kirimine::QBTxrd2cc& app = f.app();
  kirimine::QBTxrd2d& settings = app;
  settings.currentItem = data[0] % 32;
  app.parseMode = kModes[data[1] % 6];
  app.expectedCount = data[2] % 8 - 1;
  app.parameterTexts[0] = ".\\";
  app.parameterTexts[1] = ".txt";
  try {
    if (app.loadSettings(".\\s.txt") == 0 && app.parseMode == 1) app.applyChangeFile();
  } catch (const kirimine::ConversionError&) {
    // A word that is not a number where the mode wants one abandons the load.
  }
  return 0;
}
