/*
 * Builds three hidden input windows on a shared base. Each subclass constructor adds its edit
 * boxes, labels and close button through the add helpers. Closing runs the subclass's copyTexts,
 * which puts the typed texts into the store, and then hides the window. show() puts the focus in
 * the first edit added.
 */
#include "app/win32/input_dialogs.h"

#include "platform/messages.h"
#include "platform/win32/wide_text.h"

namespace kirimine {

InputDialog::InputDialog(QBCmn0& store, DesignRect design) : store_(store) {
  createWindow(nullptr, WS_OVERLAPPEDWINDOW, WS_EX_CONTROLPARENT, wideFromCp932(msg::kInputWindowCaption),
               design.left, design.top, design.width, design.height);
  int dpi = dpiOf(hwnd());
  // The window is created at its design size; at any other DPI it is resized to the scaled size
  // and keeps its place, so TForm2's width becomes scaled(169, dpi).
  if (dpi != kDesignDpi)
    SetWindowPos(hwnd(), nullptr, 0, 0, scaled(design.width, dpi), scaled(design.height, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InputDialog::addEdit(EditBox& edit, const char* text) {
  edit.setTextColour(kRed);
  edit.create(hwnd(), wideFromCp932(text));
  // Only the first edit added becomes the focus target, so in TForm3 it is Edit1, the age box.
  if (firstEdit_ == nullptr) firstEdit_ = &edit;
}

void InputDialog::addLabel(Label& label, const char* sjisText) {
  label.setTextColour(kBlue);
  label.create(hwnd(), wideFromCp932(sjisText));
}

void InputDialog::addCloseButton(PushButton& button) {
  button.create(hwnd(), wideFromCp932(msg::kCloseButton));
  button.onClick = [this] { close(); };
}

void InputDialog::show() {
  ShowWindow(hwnd(), SW_SHOW);
  if (firstEdit_ != nullptr) SetFocus(firstEdit_->hwnd());
}

void InputDialog::close() { SendMessageW(hwnd(), WM_CLOSE, 0, 0); }

LRESULT InputDialog::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Closing hides the window and does not destroy it, so a later show() finds the texts as they
    // were left; the destructor is what destroys it.
    case WM_CLOSE:
      copyTexts();
      ShowWindow(hwnd(), SW_HIDE);
      return 0;
    case WM_COMMAND:
      // A WM_COMMAND with no control window is dropped here; button clicks carry their control's
      // handle and go on to handleDefault.
      if (lParam == 0) return 0;  // Enter and Esc: no default button
      break;
    default: break;
  }
  return handleDefault(message, wParam, lParam);
}

TForm2::TForm2(QBCmn0& store) : InputDialog(store, {220, 134, 169, 136}) {
  addEdit(Edit1, "xx");
  addCloseButton(BitBtn1);
}

void TForm2::copyTexts() { store_.dialogText1 = cp932FromWide(Edit1.text()); }

TForm3::TForm3(QBCmn0& store) : InputDialog(store, {200, 107, 248, 167}) {
  addEdit(Edit1, "3");
  addLabel(Label1, msg::kAgeLabel);
  addEdit(Edit2, "1");
  addLabel(Label2, msg::kFromPositionLabel);
  addEdit(Edit3, "6");
  addLabel(Label3, msg::kToPositionLabel);
  addCloseButton(BitBtn1);
}

void TForm3::copyTexts() {
  store_.dialogText2 = cp932FromWide(Edit1.text());
  store_.dialogText3 = cp932FromWide(Edit2.text());
  store_.dialogText4 = cp932FromWide(Edit3.text());
}

TForm4::TForm4(QBCmn0& store) : InputDialog(store, {200, 107, 176, 137}) {
  addEdit(Edit1, "1000");
  addCloseButton(BitBtn1);
}

void TForm4::copyTexts() { store_.dialogText2 = cp932FromWide(Edit1.text()); }

}  // namespace kirimine
