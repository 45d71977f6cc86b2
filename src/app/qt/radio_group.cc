/*
 * Keeps the radio buttons in a vector whose positions equal their ids in an exclusive
 * QButtonGroup, so the checked id is the selected index. The buttons are laid out by hand after
 * every item change and resize.
 */
#include "app/qt/radio_group.h"

#include <QRadioButton>
#include <algorithm>

namespace kirimine {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  // setChecked does not emit idClicked, so onClick runs for the user's clicks and not for
  // setItemIndex.
  connect(&group_, &QButtonGroup::idClicked, this, [this](int) {
    if (onClick) onClick();
  });
}

void RadioGroup::setItems(const QStringList& items) {
  for (QRadioButton* b : buttons_) {
    group_.removeButton(b);
    delete b;
  }
  buttons_.clear();
  for (const QString& text : items) {
    auto* b = new QRadioButton(text, this);
    group_.addButton(b, static_cast<int>(buttons_.size()));
    buttons_.push_back(b);
    b->show();
  }
  arrangeButtons();
}

QStringList RadioGroup::items() const {
  QStringList out;
  for (const QRadioButton* b : buttons_) out << b->text();
  return out;
}

QRadioButton* RadioGroup::button(int index) const {
  return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

int RadioGroup::itemIndex() const { return group_.checkedId(); }

void RadioGroup::setItemIndex(int index) {
  // With 5 buttons, 9 becomes 4; with no buttons any index becomes -1 and takes the clearing path
  // below.
  if (index >= count()) index = count() - 1;
  if (index < 0) {
    // An exclusive group keeps one button checked; let go of it for a moment.
    group_.setExclusive(false);
    for (QRadioButton* b : buttons_) b->setChecked(false);
    group_.setExclusive(true);
    return;
  }
  button(index)->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  arrangeButtons();
}

// One column: the height inside the frame is shared out evenly, the
// remainder split above and below.
void RadioGroup::arrangeButtons() {
  if (buttons_.empty()) return;
  const int n = count();
  const QRect inside = contentsRect();
  const int free = std::max(0, inside.height());
  // Example: 101 pixels for 3 buttons gives 33 pixels each; the 2 left over move the whole column
  // down by 1.
  const int buttonHeight = free / n;
  const int top = inside.top() + (free % n) / 2;
  for (int i = 0; i < n; ++i) button(i)->setGeometry(8, top + i * buttonHeight, width() - 10 - 8, buttonHeight);
}
}  // namespace kirimine
