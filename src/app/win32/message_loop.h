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

// A modal dialog's loop: the owner takes no input and `focus` has the focus
// until `open` turns false (the dialog's close sets it) or WM_QUIT comes,
// which is posted again for the owner's loop. The dialog is hidden at the end.
void runModalLoop(HWND dialog, HWND owner, HWND focus, const bool& open);

// Dispatches every message waiting now; false once WM_QUIT was taken.
bool dispatchWaitingMessages(HWND window);

}  // namespace kirimine
