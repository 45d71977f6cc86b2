/*
 * Builds the three input windows on one base class: each constructor places edit boxes, labels and
 * a close button at fixed geometry, and the first edit box added gets the focus whenever its
 * window is shown. Closing a window in any way runs closeEvent, which calls the subclass's
 * copyTexts to copy the edit texts into the store.
 */
#include "app/qt/input_dialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "app/qt/sjis_text.h"
#include "app/qt/window_fonts.h"
#include "platform/messages.h"

namespace kirimine {

InputDialog::InputDialog(QBCmn0& store, QRect geometry) : store_(store) {
  setWindowTitle(fromSjis(msg::kInputWindowCaption));
  setFont(windowFont(12));
  move(geometry.topLeft());
  resize(geometry.size());
  // Closing the main window ends the program even if one of these is open.
  setAttribute(Qt::WA_QuitOnClose, false);
}

QLineEdit* InputDialog::addEdit(QRect geometry, const char* text, bool bold) {
  // Default texts are read as Latin-1.
  auto* edit = new QLineEdit(QString::fromLatin1(text), this);
  edit->setGeometry(geometry);
  edit->setFont(windowFont(21, bold));
  setTextColour(*edit, kRed);
  // Only the first call sets it, so the order of addEdit calls decides which box gets the focus.
  if (firstEdit_ == nullptr) firstEdit_ = edit;
  return edit;
}

QLabel* InputDialog::addLabel(QPoint position, const char* sjisText) {
  auto* label = new QLabel(fromSjis(sjisText), this);
  label->setFont(windowFont(21));
  setTextColour(*label, kBlue);
  label->move(position);
  // Only a position is given, so the label takes the size of its text.
  label->adjustSize();
  return label;
}

QPushButton* InputDialog::addCloseButton(QPoint position) {
  auto* button = new QPushButton(fromSjis(msg::kCloseButton), this);
  button->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  button->setGeometry(QRect(position, QSize(75, 25)));
  // close() goes through closeEvent, so the button copies the texts just as the title bar's close
  // does.
  connect(button, &QPushButton::clicked, this, [this] { close(); });
  return button;
}

void InputDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (firstEdit_ != nullptr) firstEdit_->setFocus();
}

void InputDialog::closeEvent(QCloseEvent* event) {
  copyTexts();
  // Always accepted: closing is never refused, and the texts are copied each time.
  event->accept();
}

// The geometry is left, top, width and height in pixels.
TForm2::TForm2(QBCmn0& store) : InputDialog(store, {220, 134, 169, 136}) {
  Edit1 = addEdit({40, 16, 73, 29}, "xx", true);
  BitBtn1 = addCloseButton({40, 64});
}

void TForm2::copyTexts() { store_.dialogText1 = toSjis(Edit1->text()); }

TForm3::TForm3(QBCmn0& store) : InputDialog(store, {200, 107, 248, 167}) {
  Edit1 = addEdit({24, 16, 41, 29}, "3");
  Label1 = addLabel({72, 24}, msg::kAgeLabel);
  Edit2 = addEdit({24, 56, 41, 29}, "1");
  Label2 = addLabel({72, 64}, msg::kFromPositionLabel);
  Edit3 = addEdit({136, 56, 41, 29}, "6");
  Label3 = addLabel({184, 64}, msg::kToPositionLabel);
  BitBtn1 = addCloseButton({80, 104});
}

void TForm3::copyTexts() {
  store_.dialogText2 = toSjis(Edit1->text());
  store_.dialogText3 = toSjis(Edit2->text());
  store_.dialogText4 = toSjis(Edit3->text());
}

TForm4::TForm4(QBCmn0& store) : InputDialog(store, {200, 107, 176, 137}) {
  Edit1 = addEdit({48, 16, 73, 29}, "1000", true);
  BitBtn1 = addCloseButton({48, 64});
}

void TForm4::copyTexts() { store_.dialogText2 = toSjis(Edit1->text()); }

}  // namespace kirimine
