// A program text, checked and (when sound) run with the gate off, inside a
// scratch folder that holds a small data file d.bin.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kirimine::fuzz::FuzzApp f;
  f.write("def/avt5x.def", std::string(reinterpret_cast<const char*>(data), size));
  f.app().switchOff();
  try {
    f.app().runProgram("x");
  } catch (const kirimine::ConversionError&) {
    // A number that passed the check but does not convert abandons the run.
  }
  return 0;
}
