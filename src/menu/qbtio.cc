#include "menu/qbtio.h"

#include <algorithm>

#include "platform/messages.h"

namespace kirimine {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Text mode ends a file at its first Ctrl-Z, which old DOS and Windows
// editors put after the last line. A plain search is right for Shift-JIS:
// the second byte of a double-byte character is never below 0x40.
std::size_t textEnd(const Bytes& text) { return std::min(text.find('\x1A'), text.size()); }

}  // namespace

int QBTio::splitWords(const Bytes& text, const Bytes& fileName, std::span<Bytes> list, std::span<int> lines) {
  overflowed_ = false;
  bool warnedLong = false;
  int count = 0, line = 1;
  const std::size_t end = textEnd(text);
  std::size_t i = 0;
  while (i < end) {
    for (; i < end && isSpace(text[i]); ++i)
      if (text[i] == '\n') ++line;
    if (i == end) break;
    std::size_t start = i;
    while (i < end && !isSpace(text[i])) ++i;
    if (static_cast<std::size_t>(count) == list.size()) {
      overflowed_ = true;
      break;
    }
    std::size_t length = i - start;
    if (length > kWordMaxBytes) {
      // A word longer than the word buffer is cut at its end, once reported.
      if (!warnedLong) show(Bytes(msg::kWordTooLong) + fileName);
      warnedLong = true;
      length = kWordMaxBytes;
    }
    if (!lines.empty()) lines[static_cast<std::size_t>(count)] = line;
    list[static_cast<std::size_t>(count++)] = text.substr(start, length);
  }
  return count;
}

int QBTio::readWords(const Bytes& fileName, std::span<Bytes> list) {
  openFailed_ = false;
  Bytes text;
  if (!files().readWholeFile(fileName, text)) {
    show(Bytes(msg::kTextOpenError) + " " + fileName);
    openFailed_ = true;
    overflowed_ = false;
    return 0;
  }
  int count = splitWords(text, fileName, list);
  if (overflowed_) show(Bytes(msg::kTooManyWords) + fileName + " (" + std::to_string(list.size()) + ")");
  return count;
}

void QBTio::loadWords(const Bytes& fileName) {
  wordCount_ = 0;
  openFailed_ = false;
  overflowed_ = false;
  Bytes text;
  if (!files().readWholeFile(fileName, text)) {
    show(Bytes(msg::kTextOpenError) + " " + fileName);
    openFailed_ = true;
    return;
  }
  loadWordsFromText(text, fileName);
}

void QBTio::loadWordsFromText(const Bytes& text, const Bytes& fileName) {
  wordCount_ = splitWords(text, fileName, ownWords_, ownWordLines_);
  if (overflowed_) {
    // A program cut at its 400th word would run only in part: refuse it.
    show(Bytes(msg::kTooManyTokens) + fileName);
    wordCount_ = 0;
  }
}

}  // namespace kirimine
