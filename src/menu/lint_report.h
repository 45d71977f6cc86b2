// What the folder checker found: each problem with the file and line it is
// in, as "FILE:LINE: message" (a warning says so after the line).
#pragma once

#include <vector>

#include "platform/platform.h"

namespace kirimine {

struct LintProblem {
  Bytes file;  // as the menu author names it: mntxt/mnninf.txt, def/avt5hello.def
  int line = 0;  // 0: the file as a whole
  bool warning = false;
  Bytes message;
};

// "FILE:LINE: message", "FILE:LINE: warning: message"; "FILE: message" for
// line 0.
Bytes formatProblem(const LintProblem& problem);

class LintReport {
 public:
  void error(const Bytes& file, int line, const Bytes& message) { add(file, line, false, message); }
  void warning(const Bytes& file, int line, const Bytes& message) { add(file, line, true, message); }
  const std::vector<LintProblem>& problems() const { return problems_; }
  int errorCount() const;

 private:
  void add(const Bytes& file, int line, bool warning, const Bytes& message) {
    problems_.push_back(LintProblem{file, line, warning, message});
  }
  std::vector<LintProblem> problems_;
};

}  // namespace kirimine
