// The menu engine: reads the menu lists, shows menus in the main window's
// radio group, moves into sub-menus and back, and runs the programs of items.
#pragma once

#include <array>
#include <span>

#include "menu/menu_records.h"
#include "script/qbtxdec.h"

namespace kirimine {

// A menu loop stops after this many programs, so that a loop whose programs
// never choose "loopend" cannot hang the window.
inline constexpr int kLoopStepLimit = 10000;

class QBMenu1 : public virtual QBTxdec {
 public:
  void setMenuFileNames(const Bytes& folderAndPrefix, const Bytes& extension);
  void setListKeywords(int list, const Bytes& keyword);
  // Gate switch 1 switches the data-file gate off, any other value on.
  // A malformed number in a list throws ConversionError; an empty list, or
  // one cut short inside a record, stops loading after a message.
  void load(int gateSwitch);
  // Runs nothing after a set-up that stopped.
  int runStartProgram();
  void runEndProgram();
  int selectItem(int position);
  void back();
  void runItem(int type);
  int runProgram(const Bytes& name);
  Bytes programPath(const Bytes& name) const;

  int currentMenuId() const { return currentMenuId_; }
  const Umnoit& currentItem() const { return currentItem_; }
  int recordCount(int list) const { return recordCounts_.at(static_cast<std::size_t>(list)); }
  const Umncit& menu(int i) const { return menus_.at(static_cast<std::size_t>(i)); }
  const Umnnit& item(int i) const { return items_.at(static_cast<std::size_t>(i)); }

 private:
  // Loading (menu_load.cc).
  // False after a message when the list stops set-up.
  bool loadList(int list);
  std::span<Bytes> wordList(int list);
  const Bytes& listWord(int list, int index);
  std::int32_t listNumber(int list, int index) { return strToInt(listWord(list, index)); }
  void parseRecord(int list, int first, int entry);
  void writeMenuTextFiles();

  // Lookups and navigation (menu_engine.cc).
  int findMenu(int id);
  int findItem(int position);
  int findStepProgram();
  int findLayout();
  bool showMenu(int id, int selection);
  void runSteps(int type);
  // Runs step `step` of `steps` (0 for a loop); once the player has stopped
  // the item it runs nothing and gives 0, so that no step error follows.
  int runStep(int step, int steps, const Bytes& name);
  void runLoop(const Bytes& firstName);

  std::array<Umncit, kTableCapacity[kMenuList]> menus_;
  std::array<Umnnit, kTableCapacity[kItemList]> items_;
  std::array<Umnp2it, kTableCapacity[kStepProgramList]> stepPrograms_;
  std::array<MenuLayoutRecord, kTableCapacity[kLayoutList]> layouts_;
  std::array<Umneit, kTableCapacity[kStartEndList]> startEnd_;

  // Work area.
  bool setUpStopped_ = false;
  int workIndex_ = 0;
  int currentMenuId_ = 0;
  std::array<int, kListCount> recordCounts_{};
  std::array<Bytes, kListCount> listFileNames_;
  Bytes folderAndPrefix_;
  Bytes extension_;

  std::array<Bytes, 400> cinfWords_;
  std::array<Bytes, 1400> ninfWords_;
  std::array<Bytes, 400> pinfWords_;
  std::array<Bytes, 400> sinfWords_;
  std::array<Bytes, 400> einfWords_;
  std::array<int, kListCount> wordCounts_{};

  Umnoit currentItem_;
};

}  // namespace kirimine
