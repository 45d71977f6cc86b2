// The window tests run on the display Wine gives them (a virtual one in
// scripts/test-windows-window.sh).
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
