// The folder checker's look at one program file: is it in the stored form
// the gate accepts (or plain, with the gate off), and does every statement
// pass the check pass's tests. Nothing is run, nothing is written, and the
// process of a `p` argument is not looked for (the game need not run).
// Besides its problems it gives back what needs the rest of the folder:
// file arguments, settings texts named by literal arguments, the programs a
// loop goes on with, and the region file names that stmpf sets up.
#pragma once

#include <vector>

#include "menu/lint_report.h"

namespace kirimine {

struct NamedInProgram {
  Bytes name;
  int line = 0;
  Bytes where;  // "statement 4 (btxini1 FILE)"
};

struct RegionFileNames {
  Bytes prefix, middle, suffix;
};

struct ProgramFacts {
  std::vector<NamedInProgram> fileArguments;  // f, o and n arguments
  std::vector<NamedInProgram> settingsTexts;  // btxini1, btxflc
  std::vector<NamedInProgram> nextPrograms;   // btxloop, btxiflp, btxiftlp, btxif1lp; loopend left out
  std::vector<RegionFileNames> regionFiles;   // stmpf
};

// The path set-up runs for a program name, and the name the checker reports.
Bytes programPath(const Bytes& name);
Bytes programDisplayName(const Bytes& name);

// Checks the program file at path (which must exist); problems go to the
// report under displayName.
ProgramFacts lintProgram(FileSystem& files, const Bytes& path, const Bytes& displayName, bool gateOn,
                         LintReport& report);

}  // namespace kirimine
