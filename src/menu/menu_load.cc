// Reading the five menu list files into their tables and writing the text
// files that the radio group loads its buttons from.
#include <array>
#include <string>

#include "menu/qbmenu1.h"
#include "platform/messages.h"
#include "scan/text_output.h"

namespace kirimine {

namespace {
// The words of a record up to and including its last number field: cinf id
// and selection, ninf up to the target, pinf the id, all six of sinf, einf
// the enabled flag. A record cut short before them has no value to convert.
constexpr std::array<int, kListCount> kWordsThroughLastNumber = {2, 5, 1, 6, 1};
}  // namespace

void QBMenu1::setMenuFileNames(const Bytes& folderAndPrefix, const Bytes& extension) {
  folderAndPrefix_ = folderAndPrefix;
  extension_ = extension;
}

void QBMenu1::setListKeywords(int list, const Bytes& keyword) {
  if (list < 0 || list >= kListCount) return;
  listFileNames_[static_cast<std::size_t>(list)] = folderAndPrefix_ + keyword + extension_;
}

std::span<Bytes> QBMenu1::wordList(int list) {
  switch (list) {
    case kMenuList: return cinfWords_;
    case kItemList: return ninfWords_;
    case kStepProgramList: return pinfWords_;
    case kLayoutList: return sinfWords_;
    default: return einfWords_;
  }
}

// A word past the end of the list is the empty word (a record cut short).
const Bytes& QBMenu1::listWord(int list, int index) {
  static const Bytes kEmpty;
  if (index < 0 || index >= wordCounts_[static_cast<std::size_t>(list)]) return kEmpty;
  return wordList(list)[static_cast<std::size_t>(index)];
}

void QBMenu1::parseRecord(int list, int w, int entry) {
  auto e = static_cast<std::size_t>(entry);
  switch (list) {
    case kMenuList: {
      Umncit& m = menus_.at(e);
      m.menuId = listNumber(kMenuList, w);
      m.initialSelection = listNumber(kMenuList, w + 1);
      m.caption = listWord(kMenuList, w + 2);
      m.parentId = m.parentSelection = 0;
      m.textFileName = Bytes(".\\menutxt\\menu") + std::to_string(m.menuId) + ".txt";
      break;
    }
    case kItemList: {
      Umnnit& it = items_.at(e);
      it.caption = listWord(kItemList, w);
      it.menuId = listNumber(kItemList, w + 1);
      it.position = listNumber(kItemList, w + 2);
      it.type = listNumber(kItemList, w + 3);
      it.target = listNumber(kItemList, w + 4);
      it.programName = listWord(kItemList, w + 5);
      break;
    }
    case kStepProgramList: {
      Umnp2it& p = stepPrograms_.at(e);
      p.id = listNumber(kStepProgramList, w);
      for (int k = 0; k < 12; ++k) p.names[static_cast<std::size_t>(k)] = listWord(kStepProgramList, w + 1 + k);
      break;
    }
    case kLayoutList: {
      MenuLayoutRecord& l = layouts_.at(e);
      l.menuId = listNumber(kLayoutList, w);
      l.scrollBars = listNumber(kLayoutList, w + 1);
      l.height = listNumber(kLayoutList, w + 2);
      l.width = listNumber(kLayoutList, w + 3);
      l.rows = listNumber(kLayoutList, w + 4);
      l.inputFocus = listNumber(kLayoutList, w + 5);
      break;
    }
    default: {
      Umneit& s = startEnd_.at(e);
      s.enabled = listNumber(kStartEndList, w);
      s.programName = listWord(kStartEndList, w + 1);
      break;
    }
  }
}

// Records follow one another with no separator. A list with no words, or
// whose last record ends before its last number, stops set-up with a message
// that names the file (a missing file has said so already). Words past the
// list's capacity are ignored a whole record at a time, the record that the
// cut falls into too.
bool QBMenu1::loadList(int list) {
  auto l = static_cast<std::size_t>(list);
  const Bytes& file = listFileNames_[l];
  int wordCount = readWords(file, wordList(list));
  if (overflowed()) wordCount -= wordCount % kWordsPerRecord[l];
  wordCounts_[l] = wordCount;
  recordCounts_[l] = 0;
  workIndex_ = 0;
  if (wordCount == 0) {
    if (!openFailed()) show(Bytes(msg::kMenuListEmpty) + file);
    return false;
  }
  do {
    if (recordCounts_[l] == kTableCapacity[l]) {
      show(Bytes(msg::kTooManyRecords) + file + " (" + std::to_string(kTableCapacity[l]) + ")");
      break;
    }
    if (workIndex_ + kWordsThroughLastNumber[l] > wordCount) {
      show(Bytes(msg::kMenuListCutShort) + file + " (record " + std::to_string(recordCounts_[l] + 1) + ")");
      return false;
    }
    parseRecord(list, workIndex_, recordCounts_[l]);
    ++recordCounts_[l];
    workIndex_ += kWordsPerRecord[l];
  } while (workIndex_ < wordCount);
  return true;
}

void QBMenu1::writeMenuTextFiles() {
  for (int m = 0; m < recordCounts_[kMenuList]; ++m) {
    const Umncit& menu = menus_[static_cast<std::size_t>(m)];
    Bytes text;
    for (int i = 0; i < recordCounts_[kItemList]; ++i) {
      const Umnnit& it = items_[static_cast<std::size_t>(i)];
      if (it.menuId == menu.menuId) appendTextLine(text, files(), it.caption);
    }
    if (!files().writeWholeFile(menu.textFileName, text)) {
      show(msg::kMenuTxtCreateError);
      return;
    }
  }
}

void QBMenu1::load(int gateSwitch) {
  clearRunLock();
  if (gateSwitch == 1) switchOff();
  else switchOn();
  setUpStopped_ = false;
  for (int list = 0; list < kListCount; ++list) {
    if (!loadList(list)) {
      setUpStopped_ = true;  // later lists, the caption files, the top menu and the start program wait
      return;
    }
  }
  writeMenuTextFiles();
  if (findMenu(0) == 1) showMenu(0, menus_[static_cast<std::size_t>(workIndex_)].initialSelection);
  menuStatus = 0;
}

}  // namespace kirimine
