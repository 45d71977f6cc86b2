// The records of the five menu list files, with their fields in memory order.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace kirimine {

// A menu ("cinf"): id, where it was entered from, its initial selection,
// caption and the text file its radio buttons are loaded from.
struct Umncit {
  std::int32_t menuId = 0;
  std::int32_t parentId = 0;
  std::int32_t parentSelection = 0;
  std::int32_t initialSelection = 0;
  Bytes caption;
  Bytes textFileName;
};

// An item of a menu ("ninf"); the caption stands first in the file.
struct Umnnit {
  std::int32_t menuId = 0;
  std::int32_t position = 0;
  std::int32_t type = 0;
  std::int32_t target = 0;
  Bytes programName;
  Bytes caption;
};

// A step program ("pinf"): an id and twelve program names.
struct Umnp2it {
  std::int32_t id = 0;
  std::array<Bytes, 12> names;
};

// A menu's window layout ("sinf").
struct MenuLayoutRecord {
  std::int32_t menuId = 0;
  std::int32_t scrollBars = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t rows = 0;
  std::int32_t inputFocus = 0;
};

// The start and end programs ("einf").
struct Umneit {
  std::int32_t enabled = 0;
  Bytes programName;
};

// The current item: copied from the last item found whose type is not 0.
struct Umnoit {
  std::int32_t type = 0;
  std::int32_t target = 0;
  Bytes programName;
};

// Item types of the menu lists.
enum ItemType : int {
  kSubMenu = 0,
  kRunOnce = 1,
  kLoopWithText = 2,
  kThreeSteps = 3,
  kNothing = 4,
  kThreeStepsStrict = 5,
  kTwoSteps = 6,
  kTwoPhases = 7,
  kLoop = 8,
  kUnderConstruction = 9,
};

// The five lists, in the order they are read: menus, items, step
// programs, layouts, the start and end programs.
inline constexpr int kListCount = 5;
inline constexpr int kMenuList = 0, kItemList = 1, kStepProgramList = 2, kLayoutList = 3, kStartEndList = 4;
inline constexpr std::array<int, kListCount> kWordsPerRecord = {3, 6, 13, 6, 2};
inline constexpr std::array<int, kListCount> kWordListCapacity = {400, 1400, 400, 400, 400};
inline constexpr std::array<int, kListCount> kTableCapacity = {50, 300, 30, 50, 2};

}  // namespace kirimine
