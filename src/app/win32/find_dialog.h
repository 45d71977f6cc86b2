// The dialog 値を探す: a first scan of the game's memory for a value and
// next scans that narrow it, the candidates with their values now, a watch
// list whose values can be written, and the program lines of a watched value
// put on the clipboard. Everything it does is ValueSearch's; the dialog reads
// its controls, calls it and shows the status line it gives back. The values
// of both lists are read again 4 times a second while it is open.
// Making one: construct it over its owner window, then runModal(), which
// returns when it is closed; the owner takes no input meanwhile.
#pragma once

#include "app/core/value_search.h"
#include "app/win32/choice_controls.h"
#include "app/win32/controls.h"
#include "app/win32/list_view.h"
#include "app/win32/window_base.h"

namespace kirimine {

class FindDialog : public WindowBase {
 public:
  FindDialog(HWND owner, ProcessService& processes, FileSystem& files, Clipboard& clipboard);
  ~FindDialog() override;

  // The controls, in tab order.
  Label gameLabel{{10, 14, 0, 0}, 12};
  EditBox gameBox{{90, 10, 220, 22}, 12};
  Label kindLabel{{10, 44, 0, 0}, 12};
  DropDown kindBox{{90, 40, 90, 22}, 12};
  Label valueLabel{{200, 44, 0, 0}, 12};
  EditBox valueBox{{250, 40, 160, 22}, 12};
  CheckBox readOnlyToo{{10, 70, 250, 20}, 12};
  CheckBox everyAddress{{270, 70, 220, 20}, 12};
  PushButton firstButton{{10, 96, 160, 25}, 12};
  Label conditionLabel{{10, 138, 0, 0}, 12};
  DropDown conditionBox{{90, 134, 160, 22}, 12};
  PushButton nextButton{{260, 133, 120, 25}, 12};
  Label candidatesLabel{{10, 170, 0, 0}, 12};
  ListView candidateList{{10, 188, 560, 140}, 12};
  Label nameLabel{{10, 342, 0, 0}, 12};
  EditBox nameBox{{90, 338, 220, 22}, 12};
  PushButton watchButton{{320, 337, 150, 25}, 12};
  Label watchLabel{{10, 374, 0, 0}, 12};
  ListView watchList{{10, 392, 560, 130}, 12};
  PushButton unwatchButton{{10, 532, 140, 25}, 12};
  Label newValueLabel{{160, 536, 0, 0}, 12};
  EditBox newValueBox{{250, 532, 120, 22}, 12};
  PushButton setButton{{380, 531, 100, 25}, 12};
  PushButton snippetButton{{10, 566, 200, 25}, 12};
  PushButton closeButton{{495, 598, 75, 25}, 12};
  Label statusLine{{10, 600, 475, 22}, 12};

  void runModal();
  void close();
  // Reads the values of both lists again, as the timer does.
  void refresh();

 protected:
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void createControls();
  void createLabel(Label& label, const char* text);
  // Enter: the action of the control that has the focus.
  void enterPressed();
  // Tab and the labels' access keys ask the window to move the focus, as
  // they ask a dialog box (WM_NEXTDLGCTL): to `which` itself when
  // `byHandle`, else to the next (or with `which`, the previous) control.
  void moveFocus(WPARAM which, LPARAM byHandle);
  void firstScan();
  void nextScan();
  void watchChosen();
  void unwatchChosen();
  void setChosen();
  void copyChosen();
  // Shows what a call gave back and the lists as they are after it.
  void show(const Bytes& status);

  HWND owner_;
  Clipboard& clipboard_;
  ValueSearch search_;
  bool open_ = false;
};

}  // namespace kirimine
