// The main window's radio-button group: a captioned frame whose buttons are
// spread evenly over its height, one column. The group is a window of its
// own holding the frame and the buttons, so that the buttons' clicks come
// to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/win32/control.h"

namespace kirimine {

class RadioGroup : public Control {
 public:
  RadioGroup(DesignRect design, int fontPixels) : Control(design, fontPixels) {}

  void create(HWND parent, const std::wstring& title);
  void setTitle(const std::wstring& title);
  std::wstring title() const;

  // Replaces every button; no button is selected afterwards.
  void setItems(const std::vector<std::wstring>& items);
  std::vector<std::wstring> items() const;
  int count() const { return static_cast<int>(buttons_.size()); }
  // The window of button `index`, null when there is none.
  HWND button(int index) const;

  // The 0-based position of the selected button, -1 when none is selected.
  int itemIndex() const;
  // Below -1 selects none; past the last button selects the last.
  void setItemIndex(int index);

  void place(int dpi) override;

  // Called after the user selected a button (mouse or arrow keys).
  std::function<void()> onClick;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void arrangeButtons();
  // The checked button takes the tab stop, so that Tab enters the group there.
  void moveTabStop();

  HWND frame_ = nullptr;
  std::vector<HWND> buttons_;
};

}  // namespace kirimine
