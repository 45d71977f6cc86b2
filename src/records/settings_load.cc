// Loading one settings text: read its words, parse them step by step in the
// current mode, check the count and apply the item rule.
#include <algorithm>
#include <string>

#include "platform/messages.h"
#include "records/qbtxrd2c.h"

namespace kirimine {

namespace {

// Two numbers and a text make one group of a reference text (mode 3).
constexpr std::int32_t kReferenceGroupWords = 3;

}  // namespace

bool QBTxrd2c::modeTakesWords() const {
  switch (parseMode) {
    case 0: case 1: case 3: case 21: return true;
    case 2: return expectedCount > 0 && expectedCount <= kNumberListCount;
    default: return false;
  }
}

std::int32_t QBTxrd2c::wordsNeeded() const {
  return parseMode == 3 ? std::max(expectedCount, kReferenceGroupWords) : expectedCount;
}

// A file that cannot be opened gives no words and nothing of an earlier file
// is applied again: the load fails. An empty file takes no step, so no word
// of an earlier file is parsed a second time.
int QBTxrd2c::loadSettings(const Bytes& fileName) {
  if (!settingsFiles.valid(currentItem)) {
    show(Bytes(msg::kSettingsItemRefused) + std::to_string(currentItem));
    return 1;
  }
  if (!modeTakesWords()) {
    show(Bytes(msg::kParseModeRefused) + std::to_string(parseMode) + " count " + std::to_string(expectedCount) + ": " +
         fileName);
    return 1;
  }
  settingsFiles[currentItem].fileName = fileName;
  settingsWordCount = readWords(fileName, words.cells);
  wordCursor = 0;
  stepCount = 0;
  while (wordCursor < settingsWordCount) {
    if (!parseStep(fileName)) break;
    ++stepCount;
  }
  settingsFiles[currentItem].stepCount = stepCount;
  if (openFailed()) return 1;
  if (wordsNeeded() != 0 && wordCursor < wordsNeeded()) {
    show(Bytes(msg::kSettingsTooFewWords) + fileName);
    return 1;
  }
  return applyItemRule() ? 0 : 1;
}

Bytes QBTxrd2c::takeWord() {
  const std::int32_t at = wordCursor++;
  return at < settingsWordCount ? words[at] : Bytes();
}

// Modes 2 and 3 store numbers: a group cut short by the end of the file is
// not stored, so the last complete group wins and no number is made up.
bool QBTxrd2c::parseStep(const Bytes& fileName) {
  switch (parseMode) {
    case 0:
      for (int k = 0; k < kNameListCount; ++k) btxdt0[k] = takeWord();
      return true;
    case 1: keyValueWord(takeWord()); return true;
    case 2: {
      if (wordCursor + expectedCount > settingsWordCount) return wordCursor = settingsWordCount, false;
      for (int k = 0; k < expectedCount; ++k) numberList[k] = strToInt(takeWord());
      return true;
    }
    case 3: {
      if (wordCursor + kReferenceGroupWords > settingsWordCount) return wordCursor = settingsWordCount, false;
      referenceEntry.first = static_cast<std::uint8_t>(strToInt(takeWord()));
      referenceEntry.second = static_cast<std::uint8_t>(strToInt(takeWord()));
      referenceEntry.text = takeWord();
      return true;
    }
    case 21:
      if (stepCount >= kNameRowCount) {
        show(Bytes(msg::kNameRowsFull) + fileName);
        return false;
      }
      for (int k = 0; k < 4; ++k) rowTexts[static_cast<std::size_t>(k)] = takeWord();
      rowTexts[4] = rowTexts[0] + rowTexts[1];
      fillNameRow(stepCount);
      return true;
    default: return false;
  }
}

// A word without "=" is reported and sets no key.
void QBTxrd2c::keyValueWord(const Bytes& word) {
  const std::size_t equals = word.find('=');
  if (equals == Bytes::npos) {
    show(msg::kEqualNotFound);
    return;
  }
  const Bytes key = word.substr(0, equals);
  for (int k = 0; k < kChangeKeyCount; ++k)
    if (key == kChangeKeyNames[static_cast<std::size_t>(k)]) btxdt1[k] = word.substr(equals + 1);
}

// Each field comes from a 20-byte work area of blanks holding the text's
// first 19 characters and a zero byte after them.
void QBTxrd2c::fillNameRow(int row) {
  struct Field {
    int start, width, text;
  };
  static constexpr Field kFields[] = {{0, 5, 0}, {5, 5, 1}, {10, 5, 2}, {15, 11, 3}, {26, 6, 4}};
  NameRow& target = nameRows[row];
  for (const Field& f : kFields) {
    std::array<std::uint8_t, 20> work;
    work.fill(0x20);
    const Bytes& text = rowTexts[static_cast<std::size_t>(f.text)];
    const std::size_t n = std::min<std::size_t>(text.size(), 19);
    for (std::size_t i = 0; i < n; ++i) work[i] = static_cast<std::uint8_t>(text[i]);
    work[n] = 0;
    for (int i = 0; i < f.width; ++i) target[static_cast<std::size_t>(f.start + i)] = work[static_cast<std::size_t>(i)];
  }
}

}  // namespace kirimine
