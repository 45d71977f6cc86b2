/*
 * Wraps a check box and a read-only combo box on the shared Control base, reading and setting
 * their state by window messages.
 */
#include "app/win32/choice_controls.h"

namespace kirimine {

void CheckBox::create(HWND parent, const std::wstring& text) {
  Control::create(parent, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, text);
}

bool CheckBox::checked() const { return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::setChecked(bool on) { SendMessageW(hwnd(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

void DropDown::create(HWND parent, const std::vector<std::wstring>& lines, int shownLines) {
  shownLines_ = shownLines;
  Control::create(parent, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, L"");
  for (const std::wstring& line : lines) SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // A non-empty list starts with its first line chosen; an empty one with none.
  setItemIndex(lines.empty() ? -1 : 0);
}

int DropDown::itemIndex() const {
  LRESULT index = SendMessageW(hwnd(), CB_GETCURSEL, 0, 0);
  // CB_ERR, returned when nothing is chosen, becomes -1.
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void DropDown::setItemIndex(int index) { SendMessageW(hwnd(), CB_SETCURSEL, index, 0); }

// A combo box's window height is that of its box and its open list together.
void DropDown::place(int dpi) {
  const DesignRect closed = design();
  // place briefly sees the open height, e.g. closed height 22 with 5 shown lines gives 132, then
  // the closed design is put back so design() keeps reporting the closed box.
  setDesign({closed.left, closed.top, closed.width, closed.height * (shownLines_ + 1)});
  Control::place(dpi);
  setDesign(closed);
}

}  // namespace kirimine
