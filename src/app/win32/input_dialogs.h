// The three input windows, created hidden at start: edit boxes with default
// values and a close button; closing copies the edit texts into the store's
// dialog texts, which the change procedures read. Nothing in the system shows
// them.
#pragma once

#include "app/win32/controls.h"
#include "app/win32/window_base.h"
#include "script/qbcmn0.h"

namespace kirimine {

class InputDialog : public WindowBase {
 public:
  ~InputDialog() override { destroyWindow(); }
  void show();
  // As the close button does: copies the texts and hides the window.
  void close();

 protected:
  InputDialog(QBCmn0& store, DesignRect design);
  void addEdit(EditBox& edit, const char* text);
  void addLabel(Label& label, const char* sjisText);
  void addCloseButton(PushButton& button);
  // Copies the edit texts, as typed, into the store (converted to Shift-JIS).
  virtual void copyTexts() = 0;
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  QBCmn0& store_;

 private:
  EditBox* firstEdit_ = nullptr;
};

// One text: dialogText1 (default "xx").
class TForm2 : public InputDialog {
 public:
  explicit TForm2(QBCmn0& store);
  EditBox Edit1{{40, 16, 73, 29}, 21, true};
  PushButton BitBtn1{{40, 64, 75, 25}, 12};

 protected:
  void copyTexts() override;
};

// An age and a range of positions: dialogText2 to dialogText4 (3, 1 to 6).
class TForm3 : public InputDialog {
 public:
  explicit TForm3(QBCmn0& store);
  EditBox Edit1{{24, 16, 41, 29}, 21};
  Label Label1{{72, 24, 0, 0}, 21};
  EditBox Edit2{{24, 56, 41, 29}, 21};
  Label Label2{{72, 64, 0, 0}, 21};
  EditBox Edit3{{136, 56, 41, 29}, 21};
  Label Label3{{184, 64, 0, 0}, 21};
  PushButton BitBtn1{{80, 104, 75, 25}, 12};

 protected:
  void copyTexts() override;
};

// One number: dialogText2 (default "1000").
class TForm4 : public InputDialog {
 public:
  explicit TForm4(QBCmn0& store);
  EditBox Edit1{{48, 16, 73, 29}, 21, true};
  PushButton BitBtn1{{48, 64, 75, 25}, 12};

 protected:
  void copyTexts() override;
};

}  // namespace kirimine
