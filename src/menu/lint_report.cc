/*
 * Turns a lint problem into one line, "file:line: warning: message", leaving out the line when it
 * is 0 or less and the warning tag for errors, and counts the errors.
 */
#include "menu/lint_report.h"

#include <algorithm>
#include <string>

namespace kirimine {

Bytes formatProblem(const LintProblem& problem) {
  Bytes out = problem.file;
  if (problem.line > 0) out += ":" + std::to_string(problem.line);
  out += problem.warning ? ": warning: " : ": ";
  return out + problem.message;
}

int LintReport::errorCount() const {
  return static_cast<int>(std::count_if(problems_.begin(), problems_.end(),
                                        [](const LintProblem& p) { return !p.warning; }));
}

}  // namespace kirimine
