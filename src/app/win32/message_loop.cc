#include "app/win32/message_loop.h"

namespace kirimine {

void dispatchMessage(HWND window, MSG& message) {
  if (window != nullptr && IsWindow(window) && IsDialogMessageW(window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int runMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatchMessage(window, message);
  return static_cast<int>(message.wParam);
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
