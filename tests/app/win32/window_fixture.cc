/*
 * Helpers that drive the program's real windows from the test thread. dispatchUntil pumps the
 * thread's queued messages until a condition holds, and click and type send a control the messages
 * the user's actions would make. ModalCloser sets a thread timer that also fires inside a modal
 * dialog's own message loop. On each tick it finds the visible #32770 window and either hands it
 * to the test's handler or records the message box's text and presses OK. One file-level pointer
 * links the timer to the closer that is live.
 */
#include "window_fixture.h"

#include <ostream>

#include "platform/cp932.h"
#include "platform/win32/wide_text.h"

namespace kirimine::testing {
namespace {

// The timer callback gets no object, so it reaches the closer through this pointer. A newer closer
// replaces an older one, and destroying either one clears it.
ModalCloser* activeCloser = nullptr;

}  // namespace

HWND visibleWindowOfThisThread(const wchar_t* windowClass) {
  struct Search {
    const wchar_t* windowClass;
    HWND found;
  } search{windowClass, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        // Sixteen characters hold "#32770" and "#32768". Longer class names are cut short and
        // never equal a longer `windowClass`.
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) != s->windowClass || !IsWindowVisible(window)) return TRUE;
        s->found = window;
        // Stops at the first match, so with several visible dialogs the enumeration order picks
        // the one returned.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void WindowTest::createDesktop(bool modal) {
  DesktopFixture::createDesktop(modal);
  ASSERT_NE(form().hwnd(), nullptr) << "the main window was not made: no display?";
}

void WindowTest::start(bool modal) {
  createDesktop(modal);
  form().show();
  // Passing the main window lets its dialog keys be handled as a dialog handles them.
  ASSERT_TRUE(dispatchUntil([&] { return form().startedUp(); }, form().hwnd()));
}

bool dispatchUntil(const std::function<bool()>& done, HWND dialogWindow) {
  // At most 1000 rounds, each waiting up to 10 ms for input: about ten seconds before it gives up.
  for (int round = 0; round < 1000 && !done(); ++round) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A message the dialog manager has handled is not dispatched a second time.
      if (dialogWindow != nullptr && IsDialogMessageW(dialogWindow, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return done();
}

void click(HWND control) { SendMessageW(control, BM_CLICK, 0, 0); }

void type(HWND control, const std::wstring& text) {
  SetFocus(control);
  for (wchar_t c : text) SendMessageW(control, WM_CHAR, c, 1);
}

std::wstring textOf(HWND window) {
  int n = GetWindowTextLengthW(window);
  // One extra place for the terminator. The string is then cut to the count actually copied: "abc"
  // has length 3, a 4-character buffer and 3 copied, giving size 3.
  std::wstring out(static_cast<std::size_t>(n) + 1, L'\0');
  out.resize(static_cast<std::size_t>(GetWindowTextW(window, out.data(), n + 1)));
  return out;
}

std::wstring clipboardText() {
  std::wstring text;
  // If another program holds the clipboard, the result is empty.
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data)); chars != nullptr) text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string utf8(const std::wstring& text) { return utf8FromWide(text); }

Box placeOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // For a child, both corners are mapped from screen coordinates into the parent's client area. A
  // top-level window keeps screen coordinates.
  if (HWND parent = GetAncestor(window, GA_PARENT); parent != nullptr && parent != GetDesktopWindow())
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  // For example, the rectangle {10,20,110,70} gives Box{10,20,100,50}.
  return Box{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void PrintTo(const Box& b, std::ostream* out) {
  *out << "{" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << "}";
}

ModalCloser::ModalCloser(std::function<void(HWND)> handle) : handle_(std::move(handle)) {
  activeCloser = this;
  // A thread timer with no window, every 5 ms. Its tick is dispatched by whatever loop is pumping,
  // including a modal dialog's.
  timer_ = SetTimer(nullptr, 0, 5, tick);
}

ModalCloser::~ModalCloser() {
  KillTimer(nullptr, timer_);
  activeCloser = nullptr;
}

void CALLBACK ModalCloser::tick(HWND, UINT, UINT_PTR, DWORD) {
  if (activeCloser != nullptr) activeCloser->closeOpenDialog();
}

void ModalCloser::closeOpenDialog() {
  HWND dialog = visibleWindowOfThisThread(L"#32770");
  // The timer keeps firing until the dialog is gone, so a dialog already handled is skipped.
  if (dialog == nullptr || dialog == handled_) return;
  handled_ = dialog;
  // With a handler, the test decides how the dialog closes and nothing is recorded.
  if (handle_) return handle_(dialog);
  constexpr int kMessageBoxText = 0xFFFF;
  messageTexts.push_back(utf8(textOf(GetDlgItem(dialog, kMessageBoxText))));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

}  // namespace kirimine::testing
