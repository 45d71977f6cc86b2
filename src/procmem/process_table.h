// Rows of the process table, and the way a process's executable file name is
// taken from its path and a target name is matched against it.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// One row: the process, its executable file name, and the file name of the
// Windows program image it has mapped (empty when none). A lookup by name
// matches either.
struct Uprctbl {
  ProcessEntry process;
  Bytes exeFileName;
  Bytes imageFileName;

  bool isNamed(const Bytes& name) const {
    return exeFileName == name || (!imageFileName.empty() && imageFileName == name);
  }
};

// The path trimmed of blanks and control characters at both ends and cut
// after its last backslash or slash (the whole trimmed text when it has
// none). A Shift-JIS character whose second byte is 0x5C is no backslash.
Bytes exeFileNameOf(const Bytes& path);

// The second try of a lookup: every letter after the first in lower case
// (single-byte letters only; Shift-JIS characters stay as they are), so that
// "GAME.EXE" is tried as "Game.exe".
Bytes secondLookupName(const Bytes& name);

}  // namespace kirimine
