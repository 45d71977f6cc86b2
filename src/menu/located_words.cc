/*
 * Splits a text into its words, each with the 1-based line it stands on; separator bytes are
 * skipped, and only a line feed advances the line count.
 */
#include "menu/located_words.h"

#include <algorithm>

namespace kirimine {

namespace {

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::vector<LocatedWord> locatedWords(const Bytes& text) {
  std::vector<LocatedWord> words;
  // find gives npos when there is no Ctrl-Z byte, so min turns that into the whole text.
  const std::size_t end = std::min(text.find('\x1A'), text.size());
  int line = 1;
  std::size_t i = 0;
  while (i < end) {
    if (isSeparator(text[i])) {
      if (text[i++] == '\n') ++line;
      continue;
    }
    std::size_t start = i;
    while (i < end && !isSeparator(text[i])) ++i;
    words.push_back(LocatedWord{text.substr(start, i - start), line});
  }
  return words;
}

}  // namespace kirimine
