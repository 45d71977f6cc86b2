// The application object over a scratch folder, set up to run programs the way
// the menu engine does: gate on, programs at .\def\avt5NAME.def.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_app.h"

namespace kirimine::testing {

class InterpreterTest : public ::testing::Test {
 public:
  void SetUp() override {
    app().switchOn();
    app().programFolder = ".\\def\\";
    app().programGroup = "a";
    app().programPrefix = "vt5";
    app().programExtension = ".def";
  }

  QP0& app() { return *t.app; }

  // Writes the program "x" and runs it; the messages shown so far are
  // forgotten first.
  int run(const std::string& program, const std::string& name = "x") {
    t.writeProgram(name, program);
    t.sink.shown.clear();
    return app().runProgram(name);
  }

  std::vector<Bytes>& shown() { return t.sink.shown; }

  // Memory region i is the dump file ri.bin at the start address.
  void region(int i, std::uint32_t start, const std::string& bytes) {
    std::string name = "r" + std::to_string(i) + ".bin";
    t.folder.write(name, bytes);
    ASSERT_EQ(app().mkmtd(i, start, static_cast<int>(bytes.size()), ".\\" + name), 0);
    ASSERT_EQ(app().mkmtrg(i + 1), 0);
  }

  TestApp t;
};

}  // namespace kirimine::testing
