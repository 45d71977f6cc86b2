// The commands of the main window that come from no control: from the
// program's shortcut keys (message_loop.cc) and from its right-click menu.
// They arrive as WM_COMMAND with no control window.
#pragma once

#include <windows.h>

namespace kirimine {

// Opens the dialog of the changes made in this session (Ctrl+Z).
inline constexpr WORD kChangesCommand = 0x0101;
// Opens the dialog that finds a value in the game's memory.
inline constexpr WORD kFindCommand = 0x0102;

}  // namespace kirimine
