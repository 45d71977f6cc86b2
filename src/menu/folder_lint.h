// The folder checker: reads a game folder as set-up would (the five menu
// lists, every program they run and every program a loop goes on with) and
// reports every problem it finds with its file and line, without running
// anything or writing a file.
#pragma once

#include <vector>

#include "menu/lint_report.h"

namespace kirimine {

// gateOn false checks the folder as kirimine-cli --no-gate runs it: plain
// program files.
std::vector<LintProblem> lintFolder(FileSystem& files, bool gateOn);

}  // namespace kirimine
