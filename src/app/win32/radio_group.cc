/*
 * Makes a set of radio buttons inside a child window of its own, which holds a group-box frame and
 * one button per item. Because the buttons are children of that window, their clicks reach
 * procedure and become onClick. setItems rebuilds the buttons and lays them out through place,
 * which sets the fonts and calls arrangeButtons. After setItemIndex, only the checked button is a
 * tab stop, or the first button when none is checked.
 */
#include "app/win32/radio_group.h"

#include <algorithm>

#include "app/win32/window_base.h"

namespace kirimine {
namespace {

constexpr wchar_t kRadioGroupClass[] = L"KirimineRadioGroup";

std::wstring windowText(HWND window) {
  int n = GetWindowTextLengthW(window);
  std::wstring out(static_cast<std::size_t>(n) + 1, L'\0');
  // GetWindowTextW copies at most n characters plus the terminator, and the string is cut to the
  // count it returns.
  out.resize(static_cast<std::size_t>(GetWindowTextW(window, out.data(), n + 1)));
  return out;
}

void setStyleBits(HWND window, LONG_PTR bits, bool on) {
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // The whole style is read and written back, so bits other than `bits` keep their values.
  SetWindowLongPtrW(window, GWL_STYLE, on ? style | bits : style & ~bits);
}

}  // namespace

void RadioGroup::create(HWND parent, const std::wstring& title) {
  registerWindowClass(kRadioGroupClass, procedure);
  // The dialog keys (Tab, arrows, access keys) reach into the group.
  HWND group = CreateWindowExW(WS_EX_CONTROLPARENT, kRadioGroupClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               0, 0, design().width, design().height, parent, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
  frame_ = CreateWindowExW(0, L"BUTTON", title.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0, group,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  adopt(group);
}

LRESULT CALLBACK RadioGroup::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<RadioGroup*>(Control::of(window));
  // Only button clicks are taken, arriving from the child buttons as WM_COMMAND. Other messages,
  // and any that come before the window is tied to a Control, go to DefWindowProcW.
  if (self != nullptr && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (self->onClick) self->onClick();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RadioGroup::setTitle(const std::wstring& title) { SetWindowTextW(frame_, title.c_str()); }

std::wstring RadioGroup::title() const { return windowText(frame_); }

void RadioGroup::setItems(const std::vector<std::wstring>& items) {
  // The old buttons are destroyed before the new ones are made, so four items followed by two
  // leave two buttons.
  for (HWND b : buttons_) DestroyWindow(b);
  buttons_.clear();
  for (const std::wstring& text : items) {
    // One group: the first button starts it; Tab stops at the checked one.
    DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (buttons_.empty() ? WS_GROUP | WS_TABSTOP : 0);
    // A menu caption is shown as it is: "&" is no access key.
    std::wstring shown;
    // Doubling keeps the ampersand literal: "A&B" is shown as "A&B", not as "AB" with B
    // underlined; items() undoes the doubling.
    for (wchar_t c : text) shown += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);
    buttons_.push_back(CreateWindowExW(0, L"BUTTON", shown.c_str(), style, 0, 0, 0, 0, hwnd(), nullptr,
                                       GetModuleHandleW(nullptr), nullptr));
  }
  // The frame lies under the buttons and draws around them, never over them.
  SetWindowPos(frame_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  place(dpi_);
}

std::vector<std::wstring> RadioGroup::items() const {
  std::vector<std::wstring> out;
  for (HWND b : buttons_) {
    std::wstring shown = windowText(b), text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // Each "&&" pair is read back as one "&", the inverse of the doubling in setItems.
      if (shown[i] == L'&' && i + 1 < shown.size() && shown[i + 1] == L'&') ++i;
      text += shown[i];
    }
    out.push_back(text);
  }
  return out;
}

HWND RadioGroup::button(int index) const {
  // An index out of range gives nullptr instead of reading past the vector.
  return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

int RadioGroup::itemIndex() const {
  for (int i = 0; i < count(); ++i)
    if (SendMessageW(button(i), BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  // An index past the end is clamped to the last button; -1 unchecks every button, as does any
  // index in an empty group, where count() - 1 is -1.
  index = std::min(index, count() - 1);
  for (int i = 0; i < count(); ++i) SendMessageW(button(i), BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
  moveTabStop();
}

void RadioGroup::moveTabStop() {
  // With none checked, the first button keeps the tab stop so Tab can still reach the group.
  int checked = std::max(itemIndex(), 0);
  for (int i = 0; i < count(); ++i) setStyleBits(button(i), WS_TABSTOP, i == checked);
}

void RadioGroup::place(int dpi) {
  Control::place(dpi);
  HFONT font = this->font().at(dpi);
  SendMessageW(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  for (HWND b : buttons_) SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  arrangeButtons();
}

// The frame fills the group. Below its caption the height is shared out
// evenly among the buttons, the remainder split above and below.
void RadioGroup::arrangeButtons() {
  RECT area{};
  GetClientRect(hwnd(), &area);
  SetWindowPos(frame_, nullptr, 0, 0, area.right, area.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  // The group is repainted whole after its frame is resized.
  InvalidateRect(hwnd(), nullptr, TRUE);
  if (buttons_.empty()) return;
  HDC dc = GetDC(hwnd());
  HGDIOBJ before = SelectObject(dc, font().at(dpi_));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(hwnd(), dc);
  const int n = count();
  // This is the height below the caption, less 5 pixels. For example, with a height of 100,
  // tmHeight 16 and 3 buttons, free is 79, each button is 26 high, and the first top is 16 + 1 +
  // (79 % 3) / 2 = 17.
  const int free = std::max(0, static_cast<int>(area.bottom) - static_cast<int>(metrics.tmHeight) - 5);
  const int buttonHeight = free / n;
  const int top = metrics.tmHeight + 1 + (free % n) / 2;
  // The buttons sit 8 design pixels in from the left and end 10 design pixels before the right,
  // both scaled to the DPI.
  const int left = scaled(8, dpi_);
  const int width = std::max(0, static_cast<int>(area.right) - left - scaled(10, dpi_));
  for (int i = 0; i < n; ++i)
    SetWindowPos(button(i), nullptr, left, top + i * buttonHeight, width, buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kirimine
