// The main window's radio-button group: a captioned box whose buttons are
// spread evenly over its height, one column.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>
#include <vector>

class QRadioButton;

namespace kirimine {

class RadioGroup : public QGroupBox {
 public:
  explicit RadioGroup(QWidget* parent);

  // Replaces every button; no button is selected afterwards.
  void setItems(const QStringList& items);
  QStringList items() const;
  int count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* button(int index) const;

  // The 0-based position of the selected button, -1 when none is selected.
  int itemIndex() const;
  // Below -1 selects none; past the last button selects the last.
  void setItemIndex(int index);

  // Called after the user selected a button (mouse or arrow keys).
  std::function<void()> onClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrangeButtons();

  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
};

}  // namespace kirimine
