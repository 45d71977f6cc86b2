// Lookups, navigation and running the programs of menu items.
#include <algorithm>
#include <cstdint>
#include <string>

#include "menu/qbmenu1.h"
#include "platform/messages.h"

namespace kirimine {

namespace {

// Searches a table from entry 0 for the first entry that matches.
template <typename Table, typename Match>
int firstMatch(const Table& table, int count, Match match) {
  // The first match wins, which is why the checker warns about later records with a taken id; -1
  // when none matches.
  for (int i = 0; i < count; ++i)
    if (match(table[static_cast<std::size_t>(i)])) return i;
  return -1;
}

}  // namespace

int QBMenu1::findMenu(int id) {
  int i = firstMatch(menus_, recordCounts_[kMenuList], [&](const Umncit& m) { return m.menuId == id; });
  // The comma shows the message, then returns 0; on failure workIndex_ keeps its previous value.
  if (i < 0) return show(msg::kMenuCurrentScanError), 0;
  // workIndex_ is shared by all the find methods: each caller must read it before the next find
  // overwrites it.
  workIndex_ = i;
  return 1;
}

int QBMenu1::findItem(int position) {
  int i = firstMatch(items_, recordCounts_[kItemList],
                     [&](const Umnnit& it) { return it.menuId == currentMenuId_ && it.position == position; });
  if (i < 0) return show(msg::kMenuNextScanError), 0;
  workIndex_ = i;
  return 1;
}

int QBMenu1::findStepProgram() {
  int i = firstMatch(stepPrograms_, recordCounts_[kStepProgramList], [&](const Umnp2it& p) { return p.id == currentItem_.target; });
  if (i < 0) return show(msg::kMenuProgramScanError), 0;
  workIndex_ = i;
  return 1;
}

int QBMenu1::findLayout() {
  int i = firstMatch(layouts_, recordCounts_[kLayoutList], [&](const MenuLayoutRecord& l) { return l.menuId == currentMenuId_; });
  if (i < 0) return show(msg::kMenuStatusScanError), 0;
  workIndex_ = i;
  return 1;
}

// Called right after a successful findMenu for the id. False when the menu's
// text file cannot be read: the caption has changed, nothing else has.
bool QBMenu1::showMenu(int id, int selection) {
  // Reads the entry that findMenu left in workIndex_.
  const Umncit& m = menus_[static_cast<std::size_t>(workIndex_)];
  // A two-phase item in the newly shown menu starts again with its first program.
  phaseFlag = 0;
  view().setGroupCaption(m.caption);
  if (!view().loadGroupItems(m.textFileName)) {
    show(Bytes(msg::kCannotOpenFile) + m.textFileName);
    return false;
  }
  currentMenuId_ = id;
  view().setItemIndex(selection);
  selectedItem = selection;
  // A menu without a layout is still shown; findLayout has already shown its scan error.
  if (findLayout() == 0) return true;
  const MenuLayoutRecord& l = layouts_[static_cast<std::size_t>(workIndex_)];
  view().setAutoScroll(l.scrollBars == 1);
  view().setWindowSize(l.height, l.width);
  // Computed wide and kept to what a window can be, so that no layout value overflows.
  view().setGroupHeight(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{l.rows} * 17 + 20, 0, 16777215)));
  if (l.inputFocus == 1) {
    view().focusInputBox();
    setForFocus(true);
  }
  return true;
}

int QBMenu1::selectItem(int position) {
  if (findItem(position) == 0) return -1;
  const Umnnit& it = items_[static_cast<std::size_t>(workIndex_)];
  // Any other type is copied into currentItem_ for runItem, and the caller gets the type to run.
  if (it.type != kSubMenu) {
    currentItem_ = Umnoit{it.type, it.target, it.programName};
    return it.type;
  }
  int target = it.target;
  if (findMenu(target) == 0) return -1;
  // Written into the table entry, so back() can return to this menu at this position.
  Umncit& sub = menus_[static_cast<std::size_t>(workIndex_)];
  sub.parentId = currentMenuId_;
  sub.parentSelection = position;
  return showMenu(target, sub.initialSelection) ? 0 : -1;
}

void QBMenu1::back() {
  // The top menu has no parent to go back to.
  if (currentMenuId_ == 0) return;
  // Found again because workIndex_ may point elsewhere since the menu was shown.
  if (findMenu(currentMenuId_) == 0) return;
  const Umncit& m = menus_[static_cast<std::size_t>(workIndex_)];
  // Read before the next findMenu moves workIndex_.
  int parentId = m.parentId;
  int parentSelection = m.parentSelection;
  if (findMenu(parentId) == 0) return;
  showMenu(parentId, parentSelection);
}

Bytes QBMenu1::programPath(const Bytes& name) const {
  return programFolder + programGroup + programPrefix + name + programExtension;
}

int QBMenu1::runProgram(const Bytes& name) {
  // 3 when runLock reports a lock; 1 when the switch is on and checkFile reports 1; 2 when
  // checkPass reports more than 0; otherwise what runPass returns.
  if (runLock() != 0) return 3;
  Bytes path = programPath(name);
  if (isOn() != 0 && checkFile(path) == 1) return 1;
  setProgram(path);
  if (checkPass() > 0) return 2;
  return runPass();
}

int QBMenu1::runStartProgram() {
  // When set-up stopped, the start program does not run and 0 is returned.
  if (setUpStopped_) return 0;
  files().clearRefusal();
  // The first start/end record is the start program, the second the end program.
  if (startEnd_[0].enabled == 1) runProgram(startEnd_[0].programName);
  return menuStatus;
}

void QBMenu1::runEndProgram() {
  files().clearRefusal();
  if (startEnd_[1].enabled == 1) runProgram(startEnd_[1].programName);
}

// A change refused in an earlier run (no copy could be made) does not stop
// this one: each run tries to make its copies anew.
void QBMenu1::runItem(int type) {
  files().clearRefusal();
  switch (type) {
    // Only a single run keeps the program's result in menuStatus.
    case kRunOnce: menuStatus = runProgram(currentItem_.programName); break;
    case kLoopWithText:
      setInputText(menuInputText);
      runLoop(currentItem_.programName);
      menuResultText = outputText();
      break;
    case kThreeSteps: case kThreeStepsStrict: case kTwoSteps: case kTwoPhases:
      runSteps(type);
      break;
    case kLoop: runLoop(currentItem_.programName); break;
    case kUnderConstruction: show(msg::kUnderConstruction); break;
    default: break;
  }
  if (stopRequested() && !stopToClose()) show(msg::kRunStopped);
}

void QBMenu1::runSteps(int type) {
  if (findStepProgram() == 0) return;
  // Copies: a program may not change the table, but the names outlive the runs.
  const std::array<Bytes, 12> names = stepPrograms_[static_cast<std::size_t>(workIndex_)].names;
  switch (type) {
    case kThreeSteps:
      // A first step that returns 1 ends the item; here later steps run whatever they return,
      // while the strict kind also stops after a failing second step.
      if (runStep(1, 3, names[0]) == 1) return show(msg::kFirstStepError);
      runStep(2, 3, names[1]);
      runStep(3, 3, names[2]);
      break;
    case kThreeStepsStrict:
      if (runStep(1, 3, names[0]) == 1) return show(msg::kFirstStepError);
      if (runStep(2, 3, names[1]) == 1) return show(msg::kSecondStepError);
      runStep(3, 3, names[2]);
      break;
    case kTwoSteps:
      if (runStep(1, 2, names[0]) == 1) return show(msg::kFirstStepError);
      runStep(2, 2, names[1]);
      break;
    case kTwoPhases:
      setInputText(menuInputText);
      // The first run of the item runs name 1 and sets phaseFlag; every later run runs name 2
      // until showMenu clears the flag.
      if (phaseFlag != 0) {
        runProgram(names[1]);
      } else {
        runProgram(names[0]);
        phaseFlag = 1;
      }
      menuResultText = outputText();
      break;
    default: break;
  }
}

int QBMenu1::runStep(int step, int steps, const Bytes& name) {
  // Each check of a stop gives 0, so a stopped step is never taken for a failed one.
  if (stopRequested()) return 0;
  beginStep(step, steps);
  if (stopRequested()) return 0;
  const int result = runProgram(name);
  return stopRequested() ? 0 : result;
}

void QBMenu1::runLoop(const Bytes& firstName) {
  Bytes name = firstName;
  // Each program names the next in nextProgramName; the name loopend ends the chain, and
  // kLoopStepLimit stops one that never reaches it.
  for (int step = 0; name != "loopend"; ++step) {
    if (step == kLoopStepLimit) {
      show(Bytes(msg::kLoopStepLimit) + std::to_string(kLoopStepLimit));
      return;
    }
    // 0 as the step total, since a loop's length is not known in advance.
    if (runStep(step + 1, 0, name) > 0) {
      show(msg::kLoopStepError);
      return;
    }
    if (stopRequested()) return;
    name = nextProgramName;
  }
}

}  // namespace kirimine
