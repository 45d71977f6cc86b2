// The kinds of standard control the windows use: push buttons, one-line
// edit boxes, labels that size themselves to their text, list boxes and
// read-only text areas.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/win32/control.h"

namespace kirimine {

class PushButton : public Control {
 public:
  using Control::Control;
  // `text` may mark its access key with "&" ("閉じる(&C)": Alt+C).
  void create(HWND parent, const std::wstring& text);
  void onCommand(int code) override;
  std::function<void()> onClick;
};

class EditBox : public Control {
 public:
  using Control::Control;
  void create(HWND parent, const std::wstring& text);
  HBRUSH colours(HDC dc) override;
  // Whether an input method holds text it has not yet given the box: an
  // Enter then ends the conversion.
  bool composing() const;
};

// Static text whose size follows its text (the design size is where it starts).
class Label : public Control {
 public:
  using Control::Control;
  // extraStyle: SS_SUNKEN for a status line, say.
  void create(HWND parent, const std::wstring& text, DWORD extraStyle = 0);
  void setText(const std::wstring& text) override;
  void place(int dpi) override;
  HBRUSH colours(HDC dc) override;
  // Off for a label whose size its window sets.
  bool autoSize = true;
  // On for a label of the program's own ("名前(&M):"): Alt+M moves to the
  // control created after it.
  bool accessKey = false;

 private:
  void fitText();
};

// A list of lines of which one may be selected.
class ListBox : public Control {
 public:
  using Control::Control;
  void create(HWND parent);
  // Replaces every line; none is selected afterwards.
  void setItems(const std::vector<std::wstring>& items);
  std::vector<std::wstring> items() const;
  // The 0-based position of the selected line, -1 when none is.
  int itemIndex() const;
  // Selects a line without calling onSelect; -1 selects none.
  void setItemIndex(int index);
  void onCommand(int code) override;
  // Called after the user selected a line.
  std::function<void()> onSelect;
};

// Many lines of text that the user can read, select and copy but not change,
// with scroll bars both ways: long lines are not wrapped.
class TextArea : public Control {
 public:
  using Control::Control;
  void create(HWND parent);
  // The lines, each ended with CR LF.
  void setLines(const std::vector<std::wstring>& lines);
};

}  // namespace kirimine
