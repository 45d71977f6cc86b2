// The folder checker's cross-references between the menu lists: menus,
// items, sub-menu targets, step programs and layouts that refer to nothing
// (errors) or that nothing refers to (warnings), item positions with gaps,
// and the program names that items, step programs and the start and end
// records run.
#pragma once

#include <vector>

#include "menu/lint_report.h"
#include "menu/menu_list_lint.h"

namespace kirimine {

// A place that names a program to run.
struct ProgramReference {
  Bytes name;
  Bytes file;  // where the name stands
  int line = 0;
  Bytes where;  // "record 2 (item), field 6 (program name)"
};

std::vector<ProgramReference> crossCheckMenuLists(const MenuLists& lists, LintReport& report);

}  // namespace kirimine
