// The main window: the current menu as a radio group, the execute, back and
// close buttons, the input box and the result label. Its handlers pass the
// user's actions to QP0; the menu engine reaches back through MenuView.
// Ctrl+Z and its right-click menu open the dialog of this session's changes;
// the menu opens the dialog that finds a value in the game's memory too;
// Enter in the input box presses 実行.
#pragma once

#include <functional>

#include "app/core/game_folder_choice.h"
#include "app/core/menu_session.h"
#include "app/core/qp0.h"
#include "app/win32/busy_indicator.h"
#include "app/win32/changes_dialog.h"
#include "app/win32/controls.h"
#include "app/win32/find_dialog.h"
#include "app/win32/radio_group.h"
#include "app/win32/scroll_area.h"
#include "app/win32/win32_open_dialog.h"
#include "app/win32/window_base.h"

namespace kirimine {

class TForm1 : public WindowBase, public MenuView {
 public:
  // backups: the files as the runs change them; files: the real ones, where
  // the find dialog keeps its search too; processes: the game's.
  TForm1(QP0& app, FileSystem& files, MessageSink& messages, BackupGuard& backups, ProcessService& processes,
         Clipboard& clipboard);
  ~TForm1() override;

  // The controls, in declaration order.
  PushButton Button1;
  RadioGroup RadioGroup1;
  PushButton Button2;
  EditBox Edit1;
  Label Label1;
  Win32OpenDialog OpenDialog1;
  PushButton BitBtn1;

  BusyIndicator& busy() { return busy_; }
  Label& statusLine() { return statusLine_; }
  PushButton& stopButton() { return stopButton_; }
  ScrollArea& scrollArea() { return scroll_; }
  // True once the show handler (set-up and start program) has finished.
  bool startedUp() const { return session_.startedUp(); }
  // The dialog of the changes while it is open, else null.
  ChangesDialog* changesDialog() { return changesDialog_; }
  // The find dialog while it is open, else null.
  FindDialog* findDialog() { return findDialog_; }
  // Called when the show handler has finished.
  std::function<void()> onStartedUp;
  // The session's rules: start-up, execute, back, close.
  MenuSession& session() { return session_; }
  // Called when the window has closed (the end program has run): the
  // program's message loop ends there.
  std::function<void()> onClosed;

  void show();
  // As the close box does: the window closes after a run that works.
  void close();

  // MenuView.
  void setGroupCaption(const Bytes& caption) override;
  bool loadGroupItems(const Bytes& path) override;
  void setItemIndex(int index) override;
  void setAutoScroll(bool on) override;
  void setWindowSize(int height, int width) override;
  void setGroupHeight(int pixels) override;
  void focusInputBox() override;

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void createControls();
  void placeControls(int dpi);
  void placeStatusLine();
  void dpiChanged(int dpi, const RECT& suggested);

  // Handlers.
  void formShow();
  void formClose();
  void radioGroup1Click();
  void button1Click();
  void button2Click();
  void pressFocusedButton();
  void showContextMenu(LPARAM at);
  void openChangesDialog();
  void openFindDialog();

  FileSystem& files_;
  MessageSink& messages_;
  BackupGuard& backups_;
  ProcessService& processes_;
  Clipboard& clipboard_;
  ChangesDialog* changesDialog_ = nullptr;
  FindDialog* findDialog_ = nullptr;
  ScrollArea scroll_;
  Label statusLine_;
  PushButton stopButton_;
  BusyIndicator busy_;
  MenuSession session_;
  int dpi_ = kDesignDpi;
  bool shown_ = false;
};

}  // namespace kirimine
