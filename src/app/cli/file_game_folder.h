// The game folder a file named on the command line belongs to, so that
// pack and unpack keep their copy in that folder's "backup" wherever they
// are run from.
#pragma once

#include "platform/platform.h"

namespace kirimine {

// The nearest folder at or above the file that holds the menu lists
// (mntxt\mncinf.txt, the first thing set-up reads), else the file's own
// folder. file: an absolute program path.
Bytes gameFolderOf(FileSystem& files, const Bytes& file);

}  // namespace kirimine
