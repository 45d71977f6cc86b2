// The application object: every component of the system exactly once, joined
// by virtual inheritance, and the five operations the main window calls.
#pragma once

#include "menu/qbmenu1.h"

namespace kirimine {

// The folder memory's control file, in the game folder beside the menus.
inline constexpr char kFolderControlFile[] = ".\\bodctl.dat";

// The process memory side of the application object.
class QGos : public virtual QBMio {};

class QP0 : public QGos, public QBMenu1 {
 public:
  explicit QP0(const Platform& platform);

  // Reads the menu lists and shows the top menu. A malformed number in a list
  // throws ConversionError, which abandons set-up.
  void setUpMenus(int gateSwitch = 0);
  int start();
  void finish();
  void execute();
  void backOperation();

  // The radio position the next execute acts on.
  int selected = 0;
};

}  // namespace kirimine
