// The three input windows, created hidden at start: edit boxes with default
// values and a close button; closing copies the edit texts into the store's
// dialog texts, which the change procedures read. Nothing in the system shows
// them.
#pragma once

#include <QWidget>

#include "script/qbcmn0.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kirimine {

class InputDialog : public QWidget {
 public:
  InputDialog(QBCmn0& store, QRect geometry);

 protected:
  QLineEdit* addEdit(QRect geometry, const char* text, bool bold = false);
  QLabel* addLabel(QPoint position, const char* sjisText);
  QPushButton* addCloseButton(QPoint position);
  // Copies the edit texts, as typed, into the store (converted to Shift-JIS).
  virtual void copyTexts() = 0;

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QBCmn0& store_;
  QLineEdit* firstEdit_ = nullptr;
};

// One text: dialogText1 (default "xx").
class TForm2 : public InputDialog {
 public:
  explicit TForm2(QBCmn0& store);
  QLineEdit* Edit1;
  QPushButton* BitBtn1;

 protected:
  void copyTexts() override;
};

// An age and a range of positions: dialogText2 to dialogText4 (3, 1 to 6).
class TForm3 : public InputDialog {
 public:
  explicit TForm3(QBCmn0& store);
  QLineEdit* Edit1;
  QLabel* Label1;
  QLineEdit* Edit2;
  QLabel* Label2;
  QLineEdit* Edit3;
  QLabel* Label3;
  QPushButton* BitBtn1;

 protected:
  void copyTexts() override;
};

// One number: dialogText2 (default "1000").
class TForm4 : public InputDialog {
 public:
  explicit TForm4(QBCmn0& store);
  QLineEdit* Edit1;
  QPushButton* BitBtn1;

 protected:
  void copyTexts() override;
};

}  // namespace kirimine
