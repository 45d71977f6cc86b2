// The item rules: what a loaded settings text puts into the shared store,
// chosen by the item number it was loaded as.
#include <string>

#include "platform/messages.h"
#include "records/qbtxrd2c.h"

namespace kirimine {
namespace {

struct NumberRule {
  int item;
  int count;
  int firstFlag;     // flag byte firstFlag + k gets its own number as a marker
  int firstRegister; // char register of number 0
  bool sixteenBits;  // two char registers per number, low byte first
};

// Item 2 puts three numbers as 16-bit pairs into char registers 31 to 36 and marks flag bytes 13
// to 15; item 6 puts four single bytes into 51 to 54 and marks 26 to 29.
constexpr NumberRule kNumberRules[] = {
    {2, 3, 13, 31, true}, {6, 4, 26, 51, false}, {7, 3, 33, 55, false},
    {8, 3, 43, 61, true}, {9, 3, 73, 71, true},
};

struct RelationGroup {
  std::int32_t intValue;
  std::uint8_t charValue;
};

// Local lords, ninja, navy, temples and shrines, cities.
constexpr RelationGroup kRelationGroups[] = {{160, 25}, {160, 27}, {160, 29}, {144, 22}, {176, 21}};

}  // namespace

bool QBTxrd2c::applyItemRule() {
  // Only the low 16 bits are kept, low byte first: 300 is stored as 2C 01.
  auto store16 = [this](int reg, std::int32_t v) {
    charRegisters[reg] = static_cast<std::uint8_t>(v);
    charRegisters[reg + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  for (const NumberRule& rule : kNumberRules) {
    if (rule.item != currentItem) continue;
    for (int k = 0; k < rule.count; ++k) {
      // A number of 0 or below is still stored but sets no marker.
      if (numberList[k] > 0) flagBytes[rule.firstFlag + k] = static_cast<std::uint8_t>(rule.firstFlag + k);
      if (rule.sixteenBits) store16(rule.firstRegister + 2 * k, numberList[k]);
      else charRegisters[rule.firstRegister + k] = static_cast<std::uint8_t>(numberList[k]);
    }
    return true;
  }
  switch (currentItem) {
    case 0: return chooseChangeFile();
    case 3: case 4: case 5: {
      // Items 3, 4 and 5 fill pairs 113/114, 115/116 and 117/118 and text register 0, 1 or 2, the
      // layout the change report reads back.
      const int k = currentItem - 3;
      charRegisters[113 + 2 * k] = referenceEntry.first;
      charRegisters[114 + 2 * k] = referenceEntry.second;
      textRegisters[k] = referenceEntry.text;
      return true;
    }
    case 10:
      provinceStep = numberList[0];
      provinceBase = numberList[1];
      // With step 5 and base 100, pairs 81/82, 83/84 and 85/86 get 105, 110 and 115; the product
      // is formed in 64 bits before the low 16 are kept.
      for (int k = 1; k <= 3; ++k) store16(81 + 2 * (k - 1), static_cast<std::int32_t>(std::int64_t{k} * provinceStep + provinceBase));
      return true;
    case 11:
      // Position k of the list is relation group k; a zero leaves that group untouched.
      for (int k = 0; k < kNumberListCount; ++k)
        if (numberList[k] != 0) relationRule(k, numberList[k]);
      return true;
    case 21: rowCount = stepCount; return true;
    // Items with no rule, such as 1, succeed without storing anything.
    default: return true;
  }
}

bool QBTxrd2c::chooseChangeFile() {
  const std::int32_t n = parameterInts[0];
  if (!flagBytes.valid(n)) {
    show(Bytes(msg::kNameChoiceRefused) + "flag byte " + std::to_string(n));
    return false;
  }
  const int choice = flagBytes[n];
  // The flag byte index is checked, then the choice it holds as an index into btxdt0; either
  // failure is shown and returns false before any name is built.
  if (!btxdt0.valid(choice)) {
    show(Bytes(msg::kNameChoiceRefused) + "flag byte " + std::to_string(n) + " holds " + std::to_string(choice));
    return false;
  }
  buildFileName("chg", btxdt0[choice]);
  changeFileName = "chg" + btxdt0[choice];
  return true;
}

void QBTxrd2c::relationRule(int k, std::int32_t v) {
  static constexpr std::uint8_t kPercentOfLevel[] = {0, 25, 50, 75};
  flagBytes[93 + k] = static_cast<std::uint8_t>(93 + k);
  flagBytes[103 + k] = static_cast<std::uint8_t>(v);
  // Levels 1 to 4 give 0, 25, 50 or 75 and any other level gives 100, so 3 gives 50 and 5 gives
  // 100.
  charRegisters[93 + k] = (v >= 1 && v <= 4) ? kPercentOfLevel[v - 1] : 100;
  intRegisters[3 + k] = kRelationGroups[k].intValue;
  charRegisters[103 + k] = kRelationGroups[k].charValue;
}

}  // namespace kirimine
