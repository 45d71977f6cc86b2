// The scan engine: walks a data file or a memory image block by block under
// the condition chain. This holds the engine's state that the interpreter
// reads (hit count, scratch cell, text fields, debug text), the file
// existence test of the check pass and the building of chain test entries.
#pragma once

#include <array>
#include <cstdint>

#include "records/qbtxrd2d.h"

namespace kirimine {

inline constexpr int kTextFieldCount = 30;
inline constexpr int kTextFieldBytes = 100;

struct TextField {
  std::int32_t position = 0;
  std::int32_t length = 0;
  std::array<char, kTextFieldBytes> text{};
};

class QBFio1 : public virtual QBTxrd2d {
 public:
  // The data file object gets the name; a missing file sets the
  // file-not-found flag and shows "** file not found **". True when it exists.
  bool fileExists(const Bytes& name);

  // Appends a test entry (code, position, value) linked from the entry before
  // it. False (after a message) when the chain is full.
  bool tr(std::uint8_t code, std::int32_t position, std::uint8_t value);
  // Cursor and next descriptor back to 1; entries 0 and 1 end the chain.
  void chainReset();

  // The text of field n with blanks and control characters cut at both ends;
  // empty for an index outside the table.
  Bytes textFieldText(int n) const;

  std::int32_t hitCount = 0;
  std::uint32_t scratchCell = 0;
  Bytes debugText;
  Bytes outputLine;
  std::int32_t fileNotFound = 0;
  Bank<TextField, kTextFieldCount> textFields;
};

// Cuts blanks and control characters (bytes up to 0x20) at both ends.
Bytes trimText(const Bytes& text);

}  // namespace kirimine
