// A stored program file through the gate: the check, the in-memory decoding,
// and (when it passes) the check pass of the decoded program.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kirimine::fuzz::FuzzApp f;
  f.write("def/avt5x.def", std::string(reinterpret_cast<const char*>(data), size));
  auto& app = f.app();
  app.switchOn();
  kirimine::Bytes plain;
  app.decodeToText(".\\def\\avt5x.def", plain);
  try {
    if (app.checkFile(".\\def\\avt5x.def") == 0) {
      app.setProgram(".\\def\\avt5x.def");
      app.checkPass();
    }
  } catch (const kirimine::ConversionError&) {
  }
  return 0;
}
