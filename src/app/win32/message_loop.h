// The program's message loop: the dialog keys (Tab, arrows, access keys
// such as Alt+C) work in the main window as in a dialog, and the program's
// shortcut keys (Ctrl+Z) reach the main window as commands.
#pragma once

#include <windows.h>

namespace kirimine {

// Dispatches one message, through the shortcut and dialog keys of `window` first.
void dispatchMessage(HWND window, MSG& message);

// Runs until WM_QUIT; its exit code.
int runMessageLoop(HWND window);

// Dispatches every message waiting now; false once WM_QUIT was taken.
bool dispatchWaitingMessages(HWND window);

}  // namespace kirimine
