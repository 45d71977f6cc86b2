// The controls that hold a choice: a check box and a drop-down list of fixed
// lines.
#pragma once

#include <string>
#include <vector>

#include "app/win32/control.h"

namespace kirimine {

class CheckBox : public Control {
 public:
  using Control::Control;
  // `text` may mark its access key with "&".
  void create(HWND parent, const std::wstring& text);
  bool checked() const;
  void setChecked(bool on);
};

// A drop-down list the user picks one of its lines from and cannot type into.
class DropDown : public Control {
 public:
  using Control::Control;
  // The design height is that of the closed box; the open list shows
  // `shownLines` lines below it.
  void create(HWND parent, const std::vector<std::wstring>& lines, int shownLines);
  // The 0-based position of the chosen line, -1 when none is.
  int itemIndex() const;
  void setItemIndex(int index);
  void place(int dpi) override;

 private:
  int shownLines_ = 0;
};

}  // namespace kirimine
