// A file's bytes replaced in one step: the new bytes are written whole under
// a name beside the file ("NAME.kmw") and renamed over it, so that at any
// stop the file holds its old bytes or all of its new ones.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// The name a file's new bytes are written under before the rename.
Bytes besideName(const Bytes& path);

// Replaces (or makes) the file; false when it was not replaced, and the file
// is then as it was and no beside file is left. The session's file system
// copies a file that was there before the rename goes over it, and refuses
// the rename when it cannot; a file that cannot be opened for writing, or
// is no regular file, is refused before anything is written.
bool replaceWhole(FileSystem& fs, const Bytes& path, const Bytes& content);

// A beside file left by a replace that was stopped before its rename holds
// nothing the file needs (the file is its old self): it is removed.
void removeLeftoverBeside(FileSystem& fs, const Bytes& path);

}  // namespace kirimine
