/*
 * Reads the Yama ptrace_scope setting: a missing file or 0 allows the read, and any value but 3
 * allows it for root.
 */
#include <unistd.h>

#include <cstdio>

#include "support/example_folder.h"

namespace kirimine::testing {

bool mayReadChildrenOfOthers() {
  FILE* f = std::fopen("/proc/sys/kernel/yama/ptrace_scope", "r");
  if (f == nullptr) return true;
  const int c = std::fgetc(f);
  std::fclose(f);
  return c == '0' || (c != '3' && geteuid() == 0);
}

}  // namespace kirimine::testing
