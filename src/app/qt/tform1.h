// The main window: the current menu as a radio group, the execute, back and
// close buttons, the input box and the result label. Its handlers pass the
// user's actions to QP0; the menu engine reaches back through MenuView.
// Ctrl+Z and the right-click menu open the dialog of this session's changes;
// the right-click menu also opens the find dialog. Enter in the input box
// presses 実行.
#pragma once

#include <QWidget>
#include <functional>

#include "app/core/game_folder_choice.h"
#include "app/core/menu_session.h"
#include "app/core/qp0.h"
#include "app/qt/busy_indicator.h"
#include "app/qt/qt_open_dialog.h"
#include "app/qt/radio_group.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace kirimine {

class BackupGuard;

class TForm1 : public QWidget, public MenuView {
 public:
  // files: the real files; backups: the same files as the programs see them;
  // processes and clipboard: what the find dialog searches and copies to.
  TForm1(QP0& app, FileSystem& files, MessageSink& messages, BackupGuard& backups, ProcessService& processes,
         Clipboard& clipboard);

  // The controls, in declaration order.
  QPushButton* Button1 = nullptr;
  RadioGroup* RadioGroup1 = nullptr;
  QPushButton* Button2 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  QtOpenDialog OpenDialog1;
  QPushButton* BitBtn1 = nullptr;
  // 変更の確認と戻し..., on Ctrl+Z and in the right-click menu.
  QAction* changesAction = nullptr;
  // 値を探す..., in the right-click menu after the changes.
  QAction* findAction = nullptr;

  BusyIndicator& busy() { return busy_; }
  QLabel& statusLine() { return *statusLine_; }
  // True once the show handler (set-up and start program) has finished.
  bool startedUp() const { return session_.startedUp(); }
  // Called when the show handler has finished.
  std::function<void()> onStartedUp;
  // The session's rules: start-up, execute, back, close.
  MenuSession& session() { return session_; }

  // MenuView.
  void setGroupCaption(const Bytes& caption) override;
  bool loadGroupItems(const Bytes& path) override;
  void setItemIndex(int index) override;
  void setAutoScroll(bool on) override;
  void setWindowSize(int height, int width) override;
  void setGroupHeight(int pixels) override;
  void focusInputBox() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createChangesAction();
  void createFindAction();
  void setTabOrders();
  void fitCanvas();
  void setResultText(const QString& text);

  // Handlers.
  void formShow();
  void radioGroup1Click();
  void button1Click();
  void button2Click();
  void showChanges();
  void showFind();

  FileSystem& files_;
  MessageSink& messages_;
  BackupGuard& backups_;
  ProcessService& processes_;
  Clipboard& clipboard_;
  QScrollArea* scroll_;
  QWidget* canvas_;
  QLabel* statusLine_;
  BusyIndicator busy_;
  MenuSession session_;
  bool shown_ = false;
  // The input method shows text it has not yet given the input box: an
  // Enter then ends the conversion, it presses nothing.
  bool composing_ = false;
};

}  // namespace kirimine
