#include "app/win32/message_loop.h"

#include "app/win32/program_commands.h"

namespace kirimine {
namespace {

// The program's shortcut keys, made once and kept for the program's life.
HACCEL programKeys() {
  static HACCEL keys = [] {
    ACCEL table[] = {{FCONTROL | FVIRTKEY, 'Z', kChangesCommand}};
    return CreateAcceleratorTableW(table, 1);
  }();
  return keys;
}

}  // namespace

void dispatchMessage(HWND window, MSG& message) {
  // The keys go to the main window whichever of its controls has the focus.
  if (window != nullptr && IsWindow(window) && TranslateAcceleratorW(window, programKeys(), &message)) return;
  if (window != nullptr && IsWindow(window) && IsDialogMessageW(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int runMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatchMessage(window, message);
  return static_cast<int>(message.wParam);
}

void runModalLoop(HWND dialog, HWND owner, HWND focus, const bool& open) {
  EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetFocus(focus);
  MSG message{};
  bool quit = false;
  while (open) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    dispatchMessage(dialog, message);
  }
  // The owner gets its input back before this window goes, so that the
  // system activates the owner and not another program's window.
  EnableWindow(owner, TRUE);
  ShowWindow(dialog, SW_HIDE);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

bool dispatchWaitingMessages(HWND window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return false;
    dispatchMessage(window, message);
  }
  return true;
}

}  // namespace kirimine
