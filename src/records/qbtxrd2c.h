// The settings text parser: loads one settings text as the current item in
// the current parse mode, checks its length and applies the item's rule to
// the shared store.
#pragma once

#include "scan/qbfio1.h"

namespace kirimine {

class QBTxrd2c : public virtual QBFio1 {
 public:
  // 0, or 1 when the load was refused or the file held too few words (the
  // item rule is then not applied). A word that is not a number where the
  // mode wants one throws ConversionError.
  int loadSettings(const Bytes& fileName);

  // The relation rule: group k (0..4) with relation level v (not 0).
  void relationRule(int k, std::int32_t v);
  // The item-0 rule: the flag byte named by integer parameter 0 chooses one of
  // the 20 names; false (after a message) when it holds no name's number.
  bool chooseChangeFile();

 private:
  // True when the mode takes words, so that the step loop ends.
  bool modeTakesWords() const;
  // The fewest words a load must take: the expected count, and in mode 3 at
  // least one whole group, so that a short file never applies an old one.
  std::int32_t wordsNeeded() const;
  // One step of the parse mode; false when the load must stop here.
  bool parseStep(const Bytes& fileName);
  // The word at the cursor, or an empty text past the end of the file.
  Bytes takeWord();
  void keyValueWord(const Bytes& word);
  void fillNameRow(int row);
  // False (after a message) when the rule was refused.
  bool applyItemRule();
};

}  // namespace kirimine
