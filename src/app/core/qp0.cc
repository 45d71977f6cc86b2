#include "app/core/qp0.h"

namespace kirimine {

QP0::QP0(const Platform& platform) { bindPlatform(platform); }

void QP0::setUpMenus(int gateSwitch) {
  initialiseFolders(kFolderControlFile);
  setMenuFileNames(".\\mntxt\\mn", ".txt");
  setListKeywords(0, "cinf");
  setListKeywords(1, "ninf");
  setListKeywords(2, "pinf");
  setListKeywords(3, "sinf");
  setListKeywords(4, "einf");
  programFolder = ".\\def\\";
  programGroup = "a";
  programPrefix = "vt5";
  programExtension = ".def";
  load(gateSwitch);
  selected = selectedItem;
}

int QP0::start() { return runStartProgram(); }

// An output file that a program opened and never closed is written now, not
// lost with the session.
void QP0::finish() {
  runEndProgram();
  frotcls();
}

void QP0::execute() {
  int r = selectItem(selected);
  if (r != 0) runItem(r);
  else selected = selectedItem;
}

void QP0::backOperation() {
  back();
  selected = selectedItem;
}

}  // namespace kirimine
