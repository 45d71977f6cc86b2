// 値を探す: a value of the running game found by a first scan and narrowed
// by next scans, the candidates and a watch list with their values now (read
// again four times a second), a value written into the game, and the
// program lines for a watched value put on the clipboard. ValueSearch does
// all of it; this dialog reads the widgets, calls it and shows the status.
//
// By keyboard: Alt and the underlined letter moves to a control; Enter in
// the value box runs the first scan while there is no search and the next
// scan after; Enter in a box or list does what it is filled in for (the
// name box and the candidate list: watch; 新しい値: write; the watch list:
// on to 新しい値); Delete on the watch list unwatches.
//
// The main window opens it modally:
//   FindDialog dialog(processes, files, clipboard, this);
//   dialog.exec();
#pragma once

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "app/core/value_search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace kirimine {

class FindDialog : public QDialog {
 public:
  // files: the real files of the game folder, where the search and the
  // watch list are kept as the command line keeps them.
  FindDialog(ProcessService& processes, FileSystem& files, Clipboard& clipboard, QWidget* parent = nullptr);

  // The controls, top to bottom, in the tab order.
  QLineEdit* gameBox = nullptr;
  QComboBox* kindBox = nullptr;
  QLineEdit* valueBox = nullptr;
  QCheckBox* readOnlyBox = nullptr;
  QCheckBox* everyAddressBox = nullptr;
  QPushButton* firstButton = nullptr;
  QComboBox* conditionBox = nullptr;
  QPushButton* nextButton = nullptr;
  QTreeWidget* candidateList = nullptr;
  QLineEdit* nameBox = nullptr;
  QPushButton* watchButton = nullptr;
  QTreeWidget* watchList = nullptr;
  QPushButton* unwatchButton = nullptr;
  QLineEdit* newValueBox = nullptr;
  QPushButton* setButton = nullptr;
  QPushButton* snippetButton = nullptr;
  QLabel* statusLine = nullptr;
  QPushButton* closeButton = nullptr;
  // Reads the values of both lists again while the dialog is open.
  QTimer* refreshTimer = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void layOut();
  void connectControls();
  void setTabOrders();

  // Handlers: each calls the search once and shows the status it gives.
  void firstScanClicked();
  void nextScanClicked();
  // Enter in the value box: the first scan before there is a search.
  void scanFromValueBox();
  void watchClicked();
  void unwatchClicked();
  void setClicked();
  void snippetClicked();
  void focusNewValueBox();

  void showStatus(const Bytes& status);
  // The values now in both lists, the chosen rows and the scroll kept.
  void refreshLists();
  int chosenRow(const QTreeWidget& list) const;

  ValueSearch search_;
  Clipboard& clipboard_;
  // What Enter does in each box and list that gives it a meaning.
  std::vector<std::pair<QObject*, std::function<void()>>> enterActions_;
};

}  // namespace kirimine
