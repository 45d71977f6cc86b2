#include "app/cli/file_game_folder.h"

#include <vector>

#include "platform/path_map.h"

namespace kirimine {
namespace {

bool startsAbsolute(const Bytes& path) {
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
  return path.size() >= 2 && path[1] == ':';
}

Bytes joined(bool absolute, const std::vector<Bytes>& parts, std::size_t count) {
  Bytes path = absolute ? "\\" : "";
  for (std::size_t i = 0; i < count; ++i) path += (i == 0 ? "" : "\\") + parts[i];
  return path;
}

}  // namespace

Bytes absoluteProgramPath(FileSystem& files, const Bytes& path) {
  const PathParts split = splitProgramPath(startsAbsolute(path) ? path : files.currentFolder() + "\\" + path);
  std::vector<Bytes> parts;
  for (const Bytes& part : split.parts) {
    if (part != "..") parts.push_back(part);
    else if (parts.size() > 1) parts.pop_back();
  }
  return joined(split.absolute, parts, parts.size());
}

Bytes gameFolderOf(FileSystem& files, const Bytes& file) {
  const PathParts split = splitProgramPath(file);
  const std::size_t own = split.parts.empty() ? 0 : split.parts.size() - 1;
  for (std::size_t count = own; count > 0; --count) {
    const Bytes folder = joined(split.absolute, split.parts, count);
    if (files.exists(folder + "\\mntxt\\mncinf.txt")) return folder;
  }
  return joined(split.absolute, split.parts, own);
}

}  // namespace kirimine
