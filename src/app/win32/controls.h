// The kinds of standard control the windows use: push buttons, one-line
// edit boxes and labels that size themselves to their text.
#pragma once

#include <functional>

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

 private:
  void fitText();
};

}  // namespace kirimine
