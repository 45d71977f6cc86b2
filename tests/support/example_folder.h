// The built example folder as the journeys use it: copied into a scratch
// folder, with its memory programs pointed at a demo game of the test's own.
#pragma once

#include <filesystem>
#include <string>

#include "support/test_app.h"

namespace kirimine::testing {

// The built example folder: the Linux build knows it; the Windows test
// program is told it through the variable KIRIMINE_EXAMPLE_DIR, since the
// example is packed by the Linux build.
std::filesystem::path exampleFolder();

// Copies the built example folder (programs in their stored form) into folder.
void copyExampleInto(const ScratchFolder& folder);

// The example's memory programs find the game as kirimine-demo-game. A test
// that runs its own game under another name rewrites the program's source
// to that name and stores it in folder; false when the source names no game.
bool nameTheGameIn(const ScratchFolder& folder, const std::string& program, const std::string& gameName);

// The demo game runs as a child of the test, not of the tool: a system that
// lets only parents read a process's memory refuses the memory menu.
bool mayReadChildrenOfOthers();

}  // namespace kirimine::testing
