// The five menu lists, split from one input at NUL bytes, loaded as at start
// and then walked: every position selected and executed, and back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kLists[] = {"cinf", "ninf", "pinf", "sinf", "einf"};
  kirimine::fuzz::FuzzApp f;
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (const char* list : kLists) {
    std::size_t end = input.find('\0', start);
    if (end == std::string::npos) end = input.size();
    f.write(std::string("mntxt/mn") + list + ".txt", input.substr(std::min(start, input.size()), end - std::min(start, end)));
    start = end + 1;
  }
  f.write("def/avt5p.def", "sm x");
  try {
    f.app().setUpMenus(1);
    f.app().start();
    for (int position = -1; position < 8; ++position) {
      f.app().selected = position;
      f.app().execute();
      f.app().backOperation();
    }
    f.app().finish();
  } catch (const kirimine::ConversionError&) {
    // A malformed number abandons set-up, as the window's handler is abandoned.
  }
  return 0;
}
