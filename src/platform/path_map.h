// Program paths name files Windows-style in Shift-JIS (".\def\avt5x.def").
// This maps them to native paths in one place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kirimine {

// Splits a Shift-JIS path into its parts at backslashes and slashes, keeping a
// double-byte character whose second byte is 0x5C ("\") intact. "." parts are
// dropped; an empty part (doubled separator) is dropped. `absolute` tells
// whether the path started with a separator.
struct PathParts {
  bool absolute = false;
  std::vector<Bytes> parts;
};
PathParts splitProgramPath(const Bytes& path);

// Where the rest of `path` starts when it begins with the folder `folder`
// (either separator on either side; a separator or the end must follow);
// npos when it does not. A slash is never the second byte of a Shift-JIS
// character, so it may be taken as a backslash.
inline std::size_t startsWithFolder(const Bytes& path, const Bytes& folder) {
  auto same = [](char a, char b) { return a == b || ((a == '/' || a == '\\') && (b == '/' || b == '\\')); };
  if (folder.empty() || path.size() < folder.size()) return Bytes::npos;
  for (std::size_t i = 0; i < folder.size(); ++i)
    if (!same(path[i], folder[i])) return Bytes::npos;
  if (path.size() == folder.size()) return folder.size();
  return path[folder.size()] == '/' || path[folder.size()] == '\\' ? folder.size() : Bytes::npos;
}

// The native (UTF-8, slash-separated) path of a program path, resolved against
// the native current folder. Where a part does not exist with its exact case
// but exactly one entry of its folder matches it without regard to case, that
// entry is used, as Windows would find it.
std::string nativePath(const Bytes& programPath, const std::string& currentFolder);

// The kept form of a native path given by the user (UTF-8), as the open
// dialog hands it to programs: a native path, absolute or relative to
// `nativeFolder`, goes on Wine's root drive ("/a/b" is "Z:\a\b"); a path that
// starts with a drive letter is kept as written, with "/" turned into "\".
// False when a character has no Shift-JIS form.
bool keptProgramPath(const std::string& given, const std::string& nativeFolder, Bytes& kept);

}  // namespace kirimine
