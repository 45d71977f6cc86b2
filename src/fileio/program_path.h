// Program paths taken apart and put together: the absolute form of a path
// against a current folder, with "." and ".." settled by name.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace kirimine {

// "C:\a\b" or "\a\b" (a Linux folder "/a/b" shown as a program path); "."
// and ".." are settled by name, doubled separators dropped.
Bytes absoluteProgramPath(const Bytes& path, const Bytes& currentFolder);

// The parts of a path, "." dropped and ".." taking the part before it away;
// a double-byte character whose second byte is 0x5C stays whole.
std::vector<Bytes> normalParts(const Bytes& path);

// Parts [from, to) of a path joined with backslashes.
Bytes joinParts(const std::vector<Bytes>& parts, std::size_t from, std::size_t to);

}  // namespace kirimine
