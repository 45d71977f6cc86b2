// The reader of white-space-separated words used by the menu engine, the
// interpreter and the settings parser. Line breaks, blanks and tabs are all
// just separators; bytes pass through unchanged, so the full-width space of
// Shift-JIS is part of a word. As in text mode, a Ctrl-Z byte ends the text.
#pragma once

#include <array>
#include <span>

#include "fileio/qbfio.h"

namespace kirimine {

inline constexpr int kWordMaxBytes = 99;
inline constexpr int kOwnWordCapacity = 400;

class QBTio : public virtual QBFio {
 public:
  // Reads every word of the file into the list, the first at position 0, and
  // returns their number. A file that cannot be opened shows
  // "text open error <name>" and gives no words.
  int readWords(const Bytes& fileName, std::span<Bytes> list);
  // Reads every word of the file into the own word list.
  void loadWords(const Bytes& fileName);
  // The same for a text already in memory (a program decoded by the gate).
  void loadWordsFromText(const Bytes& text, const Bytes& fileName);

  int wordCount() const { return wordCount_; }
  const Bytes& word(int i) const { return ownWords_.at(static_cast<std::size_t>(i)); }
  // The line (from 1) the own word stands on, for a trace of a run.
  int wordLine(int i) const { return ownWordLines_.at(static_cast<std::size_t>(i)); }
  // Set when the last load or read had more words than its list holds.
  bool overflowed() const { return overflowed_; }
  bool openFailed() const { return openFailed_; }

 private:
  // lines, when not empty, gets the line of each word.
  int splitWords(const Bytes& text, const Bytes& fileName, std::span<Bytes> list, std::span<int> lines = {});

  std::array<Bytes, kOwnWordCapacity> ownWords_;
  std::array<int, kOwnWordCapacity> ownWordLines_{};
  int wordCount_ = 0;
  bool openFailed_ = false;
  bool overflowed_ = false;
};

}  // namespace kirimine
