#include "app/win32/busy_indicator.h"

#include <string>

#include "app/core/progress_text.h"
#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {
namespace {

constexpr ULONGLONG kUpdateIntervalMs = 50;

HCURSOR waitCursor() { return LoadCursorW(nullptr, IDC_WAIT); }

void paintWaitingWindows() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT)) DispatchMessageW(&message);
}

}  // namespace

BusyIndicator::BusyIndicator(Label& statusLine, PushButton& stopButton)
    : statusLine_(statusLine), stopButton_(stopButton) {
  ask = [this](const Bytes& question) {
    return MessageBoxW(window_, wideFromCp932(question).c_str(), wideFromCp932(msg::kMessageTitle).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
  };
}

void BusyIndicator::enter() {
  if (depth_++ > 0) return;
  updated_ = false;
  step_ = steps_ = 0;
  stops_.reset();
  SetCursor(waitCursor());
}

void BusyIndicator::leave() {
  if (--depth_ > 0) return;
  dropWaitingInput();
  stops_.runEnded();
  ShowWindow(statusLine_.hwnd(), SW_HIDE);
  ShowWindow(stopButton_.hwnd(), SW_HIDE);
  // The cursor the window under it asks for comes back.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  POINT at{};
  if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
}

// Clicks and keys that arrived during the run are no orders for after it.
// The frame's own clicks (its close box) stay: a close asked for during the
// run closes the window after it.
void BusyIndicator::dropWaitingInput() {
  if (window_ == nullptr) return;
  MSG message;
  while (PeekMessageW(&message, window_, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&message, window_, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}

void BusyIndicator::advance(std::int64_t done, std::int64_t total) {
  ULONGLONG now = GetTickCount64();
  if (updated_ && now - lastUpdate_ < kUpdateIntervalMs) return;
  updated_ = true;
  lastUpdate_ = now;
  showStatus(progressCount(done, total));
  poll();
}

// A new step starts its count afresh; the step is shown at once.
void BusyIndicator::beginStep(int step, int steps) {
  step_ = step;
  steps_ = steps;
  updated_ = true;
  lastUpdate_ = GetTickCount64();
  showStatus(Bytes());
  poll();
}

void BusyIndicator::showStatus(const Bytes& count) {
  statusLine_.setText(wideFromCp932(progressStatus(step_, steps_, count)));
  const UINT shown = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW;
  SetWindowPos(statusLine_.hwnd(), HWND_TOP, 0, 0, 0, 0, shown);
  SetWindowPos(stopButton_.hwnd(), HWND_TOP, 0, 0, 0, 0, shown);
  SetCursor(waitCursor());
}

void BusyIndicator::poll() {
  paintWaitingWindows();
  takeRequests();
  stops_.askWaitingQuestion(ask);
}

// Esc, a click on the stop button and a close (the frame's close box, Alt+F4,
// the window menu's close, the 閉じる button) are taken from the queue; other
// input waits there.
void BusyIndicator::takeRequests() {
  if (window_ == nullptr) return;
  MSG message;
  bool close = false;
  while (PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    if (message.wParam == VK_ESCAPE) stops_.askToStop();
  }
  while (PeekMessageW(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE)) {
    if (message.wParam == VK_F4) close = true;
  }
  while (PeekMessageW(&message, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) {
    if (message.hwnd == stopButton_.hwnd()) stops_.askToStop();
    if (message.hwnd == closeButton_ && closeButton_ != nullptr) close = true;
  }
  while (PeekMessageW(&message, window_, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
    if (message.wParam == HTCLOSE) close = true;
  }
  // A window manager's close (Alt+F4 under Wine) and a close posted by
  // another program come as these. The frame's other commands are dropped
  // like other input: a move or a size would start a loop of its own inside
  // the run.
  while (PeekMessageW(&message, window_, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
    if ((message.wParam & 0xFFF0) == SC_CLOSE) close = true;
  }
  while (PeekMessageW(&message, window_, WM_CLOSE, WM_CLOSE, PM_REMOVE)) close = true;
  if (close && onCloseAsked) onCloseAsked();
}

bool BusyIndicator::setCursor() {
  if (depth_ == 0) return false;
  SetCursor(waitCursor());
  return true;
}

}  // namespace kirimine
