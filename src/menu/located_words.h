// The words of a text file with the line each stands on, split exactly as
// the word reader splits them for set-up and for programs, so that the folder
// checker can say where a word is.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace kirimine {

struct LocatedWord {
  Bytes text;
  int line = 1;  // counted from 1
};

// Blank, tab, line feed, vertical tab, form feed and carriage return separate
// words; a Ctrl-Z byte ends the text. Words are kept whole (the reader cuts
// them at 99 bytes; the checker reports that).
std::vector<LocatedWord> locatedWords(const Bytes& text);

}  // namespace kirimine
