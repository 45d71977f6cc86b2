// What the command line needs of the system it runs on: its arguments as
// UTF-8, standard streams that carry the UTF-8 output unchanged, and the
// folder given with --dir. One implementation file per system.
#pragma once

#include <string>
#include <vector>

namespace kirimine {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Sets the standard streams up before the first output: the bytes written
// reach a file or pipe unchanged, a console shows the text, and text typed
// into a console is read as UTF-8.
void prepareStandardStreams();

bool standardInputIsTerminal();

// Waits up to the time for the user to press Enter on the terminal; true
// once Enter was pressed (or the input has ended), and the line is taken.
bool enterPressedWithin(int milliseconds);

// The absolute native form (UTF-8) of an existing folder; empty when there
// is no such folder.
std::string absoluteFolder(const std::string& folder);

}  // namespace kirimine
