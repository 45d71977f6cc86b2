/*
 * Checks the records of the five lists against one another and collects every place that names a
 * program to run. CrossCheck first indexes the ids of menus, step programs and layouts, then walks
 * the items, counting items per menu, noting each menu entered as a sub-menu and the most step
 * names any item needs from each step program. checkMenusAreUsed, checkLayoutRows and checkSteps
 * read those tallies, so checkItems must run before them. A check that would conclude something
 * from a missing record is skipped when the list it searches is partial.
 */
#include "menu/menu_cross_lint.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kirimine {

namespace {

// The step program names each item type runs.
int stepNamesRun(std::int32_t type) {
  // The three-step kinds run names 1 to 3 of their step program, the two-step and two-phase kinds
  // names 1 and 2; every other type runs none.
  switch (type) {
    case kThreeSteps:
    case kThreeStepsStrict: return 3;
    case kTwoSteps:
    case kTwoPhases: return 2;
    default: return 0;
  }
}

// The item types whose sixth word, the program name, checkItems collects as a reference.
bool runsOwnProgram(std::int32_t type) { return type == 1 || type == 2 || type == 8; }

class CrossCheck {
 public:
  CrossCheck(const MenuLists& lists, LintReport& report) : lists_(lists), report_(report) {}

  // The indexes must be built before any check, and checkItems must run before the checks that
  // read its tallies.
  std::vector<ProgramReference> run() {
    indexIds(kMenuList, menuIds_);
    indexIds(kStepProgramList, stepIds_);
    indexIds(kLayoutList, layoutIds_);
    checkTopMenu();
    checkItems();
    checkMenusAreUsed();
    checkLayouts();
    checkSteps();
    checkStartEnd();
    // Moving leaves references_ empty, so each CrossCheck yields its references once.
    return std::move(references_);
  }

 private:
  const std::vector<ListRecord>& records(int list) const { return lists_.records[list]; }

  // The first record of each id wins at run time, as the lookups search
  // from the first entry; a later one is never used.
  void indexIds(int list, std::map<std::int32_t, int>& ids) {
    for (const ListRecord& r : records(list)) {
      std::optional<std::int32_t> id = r.numberAt(0);
      if (!id) continue;
      // emplace keeps the first record of an id: with records 1 and 4 both having id 7, record 4
      // is warned as taken by record 1.
      auto [it, added] = ids.emplace(*id, r.number);
      if (!added)
        report_.warning(listDisplayName(list), r.line,
                        recordLabel(list, r) + ": id " + std::to_string(*id) + " is taken by record " +
                            std::to_string(it->second) + "; this record is never used");
    }
  }

  void checkTopMenu() {
    // An empty menu list has already been reported by the reader, so only a non-empty list without
    // id 0 is an error here.
    if (!records(kMenuList).empty() && !menuIds_.contains(0))
      report_.error(listDisplayName(kMenuList), 0, "no menu with id 0, the top menu");
  }

  void itemError(const ListRecord& item, int field, const Bytes& message) {
    report_.error(listDisplayName(kItemList), item.lineOf(field),
                  recordLabel(kItemList, item) + " '" + item.word(0) + "', " + fieldLabel(kItemList, field) + ": " + message);
  }

  void checkItems() {
    std::map<std::int32_t, int> nextPosition;
    for (const ListRecord& item : records(kItemList)) {
      std::optional<std::int32_t> menu = item.numberAt(1), position = item.numberAt(2), type = item.numberAt(3);
      // Skipped when the menu list is partial, since the menu may stand in the part that was not
      // read.
      if (menu && !menuIds_.contains(*menu) && !lists_.partial[kMenuList])
        itemError(item, 1, "no menu " + std::to_string(*menu) + " in mntxt/mncinf.txt");
      // Counted even for a menu that does not exist, so itemsOfMenu_ may hold ids with no menu
      // record.
      if (menu) ++itemsOfMenu_[*menu];
      // operator[] starts a menu's count at 0, so each menu's first item in list order is expected
      // at position 0.
      if (menu && position) checkPosition(item, *menu, *position, nextPosition[*menu]);
      // Without a readable type neither the target nor the program name can be judged.
      if (!type) continue;
      if (std::optional<std::int32_t> target = item.numberAt(4)) checkItemTarget(item, *type, *target);
      if (runsOwnProgram(*type) && item.fields.size() > 5)
        references_.push_back({item.word(5), listDisplayName(kItemList), item.lineOf(5),
                               recordLabel(kItemList, item) + ", " + fieldLabel(kItemList, 5)});
      if (*type < 0 || *type > 9)
        report_.warning(listDisplayName(kItemList), item.lineOf(3),
                        recordLabel(kItemList, item) + " '" + item.word(0) + "': type " + std::to_string(*type) +
                            " does nothing");
    }
  }

  // After a gap the count goes on from the position found, so that one
  // missing position is reported once.
  void checkPosition(const ListRecord& item, std::int32_t menu, std::int32_t position, int& expected) {
    // Positions 0, 1, 3, 4: 3 is reported where 2 is expected, the count goes on at 4, and 4
    // passes.
    if (position != expected)
      itemError(item, 2, "position " + std::to_string(position) + " where " + std::to_string(expected) +
                             " is expected (the items of menu " + std::to_string(menu) +
                             " stand at 0, 1, 2 ... in list order)");
    expected = position + 1;
  }

  void checkItemTarget(const ListRecord& item, std::int32_t type, std::int32_t target) {
    if (type == 0) {
      // Recorded even when the menu is missing, so checkMenusAreUsed sees every id any item
      // enters.
      enteredMenus_.insert(target);
      if (!menuIds_.contains(target) && !lists_.partial[kMenuList]) itemError(item, 4, "sub-menu " + std::to_string(target) + " does not exist");
    } else if (int names = stepNamesRun(type); names > 0) {
      // The count starts at 0 and keeps the largest need: a two-step item and a three-step item
      // both naming program 5 leave 3.
      int& used = stepNamesUsed_[target];
      used = std::max(used, names);
      if (!stepIds_.contains(target) && !lists_.partial[kStepProgramList])
        itemError(item, 4, "step program " + std::to_string(target) + " does not exist in mntxt/mnpinf.txt");
    }
  }

  void checkMenusAreUsed() {
    for (const ListRecord& menu : records(kMenuList)) {
      std::optional<std::int32_t> number = menu.numberAt(0);
      // Only the first record of each id is judged; at() finds the id, since indexIds added every
      // id numberAt returns.
      if (!number || menuIds_.at(*number) != menu.number) continue;
      std::int32_t id = *number;
      Bytes label = recordLabel(kMenuList, menu) + " '" + menu.word(2) + "'";
      const bool itemsWhole = !lists_.partial[kItemList];
      // With a partial item list the menu's items may stand in the unread part, so nothing is said
      // of their absence.
      if (itemsWhole && !itemsOfMenu_.contains(id))
        report_.warning(listDisplayName(kMenuList), menu.line, label + " has no items");
      // Menu 0 is shown at load, so no item needs to enter it.
      if (itemsWhole && id != 0 && !enteredMenus_.contains(id))
        report_.warning(listDisplayName(kMenuList), menu.line, label + " is the sub-menu of no item");
      // An error, as findLayout fails for this menu when it is shown.
      if (!layoutIds_.contains(id) && !lists_.partial[kLayoutList])
        report_.error(listDisplayName(kMenuList), menu.line,
                      label + " has no layout in mntxt/mnsinf.txt (\"menu status scan error\" when shown)");
    }
  }

  void checkLayouts() {
    for (const ListRecord& layout : records(kLayoutList)) {
      std::optional<std::int32_t> menu = layout.numberAt(0);
      if (menu && !menuIds_.contains(*menu) && !lists_.partial[kMenuList])
        report_.error(listDisplayName(kLayoutList), layout.line,
                      recordLabel(kLayoutList, layout) + ", " + fieldLabel(kLayoutList, 0) + ": no menu " +
                          std::to_string(*menu));
      // Rows are checked only for the first layout of a menu, the one findLayout uses.
      if (menu && layoutIds_.at(*menu) == layout.number) checkLayoutRows(layout, *menu);
    }
  }

  // The menu's window is rows x 17 + 20 pixels high: with fewer rows than
  // items it is shorter than the radio buttons, which then overlap it.
  void checkLayoutRows(const ListRecord& layout, std::int32_t menu) {
    std::optional<std::int32_t> rows = layout.numberAt(4);
    auto items = itemsOfMenu_.find(menu);
    // Three rows for five items warns; five rows passes.
    if (!rows || items == itemsOfMenu_.end() || *rows >= items->second || lists_.partial[kItemList]) return;
    report_.warning(listDisplayName(kLayoutList), layout.line,
                    recordLabel(kLayoutList, layout) + ", " + fieldLabel(kLayoutList, 4) + ": " +
                        std::to_string(*rows) + " rows for the " + std::to_string(items->second) + " items of menu " +
                        std::to_string(menu) + "; the window is too short and overlaps its radio buttons");
  }

  void checkSteps() {
    for (const ListRecord& step : records(kStepProgramList)) {
      std::optional<std::int32_t> id = step.numberAt(0);
      // As for menus, later records with a taken id are left to the duplicate warning.
      if (!id || stepIds_.at(*id) != step.number) continue;
      auto used = stepNamesUsed_.find(*id);
      if (used == stepNamesUsed_.end()) {
        // Any item that runs it may stand in the unread part of a partial item list.
        if (lists_.partial[kItemList]) continue;
        report_.warning(listDisplayName(kStepProgramList), step.line,
                        recordLabel(kStepProgramList, step) + ": no item of type 3, 5, 6 or 7 runs step program " +
                            std::to_string(*id));
        continue;
      }
      // Collects names 1 up to the largest need, but only those present: a need of 2 collects the
      // words at fields 2 and 3 (name 1 and name 2).
      for (int n = 1; n <= used->second && n < static_cast<int>(step.fields.size()); ++n)
        references_.push_back({step.word(n), listDisplayName(kStepProgramList), step.lineOf(n),
                               recordLabel(kStepProgramList, step) + ", " + fieldLabel(kStepProgramList, n)});
    }
  }

  void checkStartEnd() {
    const std::vector<ListRecord>& startEnd = records(kStartEndList);
    // The engine runs the second record as the end program.
    if (startEnd.size() == 1)
      report_.warning(listDisplayName(kStartEndList), startEnd[0].line, "one record only: there is no end program");
    // Only an enabled record, first word 1, names a program, and only when its name word is
    // present.
    for (const ListRecord& r : startEnd)
      if (r.numberAt(0) == 1 && r.fields.size() > 1)
        references_.push_back({r.word(1), listDisplayName(kStartEndList), r.lineOf(1),
                               recordLabel(kStartEndList, r) + ", " + fieldLabel(kStartEndList, 1)});
  }

  const MenuLists& lists_;
  LintReport& report_;
  // Each id maps to the record number of its first record.
  std::map<std::int32_t, int> menuIds_, stepIds_, layoutIds_;
  std::map<std::int32_t, int> itemsOfMenu_;  // the number of items of each menu
  // Ids named as the target of items of type 0.
  std::set<std::int32_t> enteredMenus_;
  // For each step program id, how many names the most demanding item running it uses.
  std::map<std::int32_t, int> stepNamesUsed_;
  std::vector<ProgramReference> references_;
};

}  // namespace

// A fresh CrossCheck per call, so no tally carries over between folders.
std::vector<ProgramReference> crossCheckMenuLists(const MenuLists& lists, LintReport& report) {
  return CrossCheck(lists, report).run();
}

}  // namespace kirimine
