// Program sources saved as UTF-8 by an editor: packing keeps them in
// Shift-JIS, as the game reads them, and unpacking can give UTF-8 back.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// For packing (a TextConversion): a source that starts with the byte-order
// mark, or is valid UTF-8 with non-ASCII text, becomes Shift-JIS without the
// mark; any other source is kept as it is. Refused: a source with a
// character that has no Shift-JIS form (named as FILE:LINE:COLUMN), and one
// with nothing but blanks, which would be packed into a program that runs
// nothing.
Bytes sourceToPack(const Bytes& path, Bytes& text);

// For unpacking: the Shift-JIS text in UTF-8, line ends as they were.
Bytes utf8FromShiftJis(const Bytes& path, Bytes& text);

}  // namespace kirimine
