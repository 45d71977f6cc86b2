// Input method editor control: switches the editor of a window on or off, for
// the menu engine (a menu that puts the focus into the input box) and for the
// command slfrm.
#pragma once

#include <cstdint>

#include "fileio/qsys.h"

namespace kirimine {

class QBMc : public virtual QSys {
 public:
  // Acts on the window that has the keyboard focus now.
  void setForFocus(bool on);
  // 1: on, for the saved window; 3: on, for the focus window queried now;
  // any other mode: off, for the saved window.
  void setImeMode(int mode);

 private:
  void setOnSavedWindow(bool on);
  void applyWantedState(bool on);

  std::uintptr_t focusWindow_ = 0;
  std::uintptr_t savedWindow_ = 0;
  std::uintptr_t context_ = 0;
};

}  // namespace kirimine
